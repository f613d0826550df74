#include "interruptwatcher.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>

#include <windows.h>

// The system calls the console's control handler on a thread of its own; the watcher hears
// of it through a queued call into the main thread, where the download can end cleanly.
static QMutex watcherMutex;
static InterruptWatcher *activeWatcher = nullptr;
static HANDLE finishedEvent = nullptr;
static LONG interruptions = 0;

static BOOL WINAPI onControl(DWORD event)
{
    // A second Ctrl-C goes to the system's handler and ends the program at once, in case the
    // clean end hangs on a blocked output.
    if (::InterlockedIncrement(&interruptions) > 1)
        return FALSE;
    {
        QMutexLocker locker(&watcherMutex);
        if (!activeWatcher)
            return FALSE;
        InterruptWatcher *watcher = activeWatcher;
        QMetaObject::invokeMethod(
            watcher, [watcher] { emit watcher->interrupted(); }, Qt::QueuedConnection);
    }
    switch (event) {
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        // The process ends as soon as this returns: give the main thread the few seconds the
        // system allows to write what has arrived.
        ::WaitForSingleObject(finishedEvent, 4000);
        break;
    }
    return TRUE;
}

InterruptWatcher::InterruptWatcher(QObject *parent) : QObject(parent)
{
    // Created once and kept: the handler's thread may still wait on it while a watcher goes.
    if (!finishedEvent)
        finishedEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (finishedEvent)
        ::ResetEvent(finishedEvent);
    {
        QMutexLocker locker(&watcherMutex);
        activeWatcher = this;
        interruptions = 0;
    }
    if (!::SetConsoleCtrlHandler(onControl, TRUE)) {
        error = QStringLiteral("SetConsoleCtrlHandler: ") + qt_error_string(int(::GetLastError()));
        QMutexLocker locker(&watcherMutex);
        activeWatcher = nullptr;
    }
}

InterruptWatcher::~InterruptWatcher()
{
    ::SetConsoleCtrlHandler(onControl, FALSE);
    {
        QMutexLocker locker(&watcherMutex);
        activeWatcher = nullptr;
    }
    if (finishedEvent)
        ::SetEvent(finishedEvent);
}

bool InterruptWatcher::isActive() const
{
    return error.isEmpty();
}

QString InterruptWatcher::errorString() const
{
    return error;
}

bool InterruptWatcher::startShielded(const std::function<bool()> &start)
{
    // Control events never interrupt another thread's calls here: nothing to shield.
    return start();
}

void InterruptWatcher::readSignals()
{
    emit interrupted();
}
