// SPDX-License-Identifier: GPL-3.0-or-later
#include "stopsignalwatcher.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>

#include <windows.h>

// Windows has console control events instead of signals: Ctrl-C and Ctrl-Break are the
// interrupt; closing the console, logging off and shutting down ask the program to end. No
// event stands for a hang-up. The system calls the handler on a thread of its own; the watcher
// hears of it through a queued call into the main thread, where the program can end cleanly.
namespace {

QMutex watcherMutex;
StopSignalWatcher *activeWatcher = nullptr;
StopSignalWatcher::SignalSet activeSignals;
bool endOnRepeat = false;
// Created once and kept: the handler's thread may still wait on it while a watcher goes.
HANDLE finishedEvent = nullptr;
LONG requests = 0;

bool kindOf(DWORD event, StopSignalWatcher::Signal *kind)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        *kind = StopSignalWatcher::Interrupt;
        return true;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        *kind = StopSignalWatcher::Terminate;
        return true;
    }
    return false;
}

BOOL WINAPI onControl(DWORD event)
{
    StopSignalWatcher::Signal kind;
    if (!kindOf(event, &kind))
        return FALSE;
    {
        QMutexLocker locker(&watcherMutex);
        if (!activeWatcher || !activeSignals.testFlag(kind))
            return FALSE;
        // A repeat goes to the system's handler, which ends the program at once.
        if (::InterlockedIncrement(&requests) > 1 && endOnRepeat)
            return FALSE;
        StopSignalWatcher *watcher = activeWatcher;
        QMetaObject::invokeMethod(
            watcher, [watcher, kind] { emit watcher->stopRequested(kind); }, Qt::QueuedConnection);
    }
    if (kind == StopSignalWatcher::Terminate) {
        // The process ends as soon as this returns: give the main thread the few seconds the
        // system allows to finish cleanly.
        ::WaitForSingleObject(finishedEvent, 4000);
    }
    return TRUE;
}

} // namespace

bool StopSignalWatcher::install()
{
    if (installed)
        return true;
    {
        QMutexLocker locker(&watcherMutex);
        if (activeWatcher) {
            error = QStringLiteral("the stop signals are already watched");
            return false;
        }
        if (!finishedEvent)
            finishedEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (finishedEvent)
            ::ResetEvent(finishedEvent);
        activeWatcher = this;
        activeSignals = watched;
        endOnRepeat = repeat == Repeat::EndsProcess;
        requests = 0;
    }
    if (!::SetConsoleCtrlHandler(onControl, TRUE)) {
        error = QStringLiteral("SetConsoleCtrlHandler: ") + qt_error_string(int(::GetLastError()));
        QMutexLocker locker(&watcherMutex);
        activeWatcher = nullptr;
        return false;
    }
    installed = true;
    error.clear();
    return true;
}

void StopSignalWatcher::restore()
{
    if (!installed)
        return;
    installed = false;
    ::SetConsoleCtrlHandler(onControl, FALSE);
    {
        QMutexLocker locker(&watcherMutex);
        activeWatcher = nullptr;
    }
    if (finishedEvent)
        ::SetEvent(finishedEvent);
}

bool StopSignalWatcher::startShielded(const std::function<bool()> &start)
{
    // Control events never interrupt another thread's calls here: nothing to shield.
    return start();
}

void StopSignalWatcher::drain()
{
    // Requests arrive as queued calls; nothing waits in a pipe.
}
