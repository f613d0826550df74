// SPDX-License-Identifier: GPL-3.0-or-later
#include "stopsignalwatcher.h"
#include "stopsignalwatcher_p.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

struct Watchable
{
    StopSignalWatcher::Signal kind;
    int number;
};

const Watchable watchable[] = {
    {StopSignalWatcher::Interrupt, SIGINT},
    {StopSignalWatcher::Terminate, SIGTERM},
    {StopSignalWatcher::HangUp, SIGHUP},
};
constexpr int WatchableCount = int(sizeof watchable / sizeof watchable[0]);

// A signal handler may do next to nothing: it writes the signal's number into this pipe, whose
// read end the event loop watches.
int wakeupPipe[2] = {-1, -1};
// What each signal had before the watcher took it over; valid while taken[i].
struct sigaction previous[WatchableCount];
bool taken[WatchableCount] = {};
// What the watcher installed for each signal it took, for holdRepeats() to put back.
struct sigaction installedAction[WatchableCount];
// Put back by holdRepeats() after the first request had reset the signal to its default.
bool heldBack[WatchableCount] = {};

void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    const char byte = char(signalNumber);
    // A full pipe already holds a request, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(wakeupPipe[1], &byte, 1);
    errno = savedErrno;
}

QString systemError(const char *call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call),
                                        QString::fromLocal8Bit(strerror(errno)));
}

bool makeNonBlockingCloseOnExec(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == -1)
        return false;
    return ::fcntl(fd, F_SETFD, FD_CLOEXEC) != -1;
}

void closePipe()
{
    for (int &fd : wakeupPipe) {
        if (fd != -1)
            ::close(fd);
        fd = -1;
    }
}

// Gives back every signal taken over. Before the pipe closes: a handler must never write into
// a descriptor number that something else may have been given meanwhile.
void giveBackSignals()
{
    for (int i = 0; i < WatchableCount; ++i) {
        if (taken[i])
            ::sigaction(watchable[i].number, &previous[i], nullptr);
        taken[i] = false;
        heldBack[i] = false;
    }
}

} // namespace

namespace StopSignalWatcherPrivate {

int wakeupDescriptor()
{
    return wakeupPipe[0];
}

void holdRepeats(bool hold)
{
    for (int i = 0; i < WatchableCount; ++i) {
        if (!taken[i] || !(installedAction[i].sa_flags & SA_RESETHAND))
            continue;
        if (hold) {
            // Only a signal whose first request has come is back at the default.
            struct sigaction current = {};
            if (::sigaction(watchable[i].number, nullptr, &current) == 0 &&
                current.sa_handler == SIG_DFL &&
                ::sigaction(watchable[i].number, &installedAction[i], nullptr) == 0)
                heldBack[i] = true;
        } else if (heldBack[i]) {
            struct sigaction defaultAction = {};
            defaultAction.sa_handler = SIG_DFL;
            sigemptyset(&defaultAction.sa_mask);
            ::sigaction(watchable[i].number, &defaultAction, nullptr);
            heldBack[i] = false;
        }
    }
}

} // namespace StopSignalWatcherPrivate

bool StopSignalWatcher::install()
{
    if (installed)
        return true;
    if (wakeupPipe[0] != -1) {
        error = QStringLiteral("the stop signals are already watched");
        return false;
    }
    if (::pipe(wakeupPipe) == -1) {
        error = systemError("pipe");
        return false;
    }
    if (!makeNonBlockingCloseOnExec(wakeupPipe[0]) || !makeNonBlockingCloseOnExec(wakeupPipe[1])) {
        error = systemError("fcntl");
        closePipe();
        return false;
    }

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < WatchableCount; ++i) {
        if (!watched.testFlag(watchable[i].kind))
            continue;
        // SA_RESTART: blocking reads and writes elsewhere in the program need not expect EINTR.
        // SA_RESETHAND: the second request meets the default action and ends the process. Never
        // for a hang-up: nobody is left to press anything, and a closing shell sends its jobs a
        // hang-up of its own, which must not cut the clean end short.
        action.sa_flags = SA_RESTART;
        if (repeat == Repeat::EndsProcess && watchable[i].kind != StopSignalWatcher::HangUp)
            action.sa_flags |= SA_RESETHAND;
        if (::sigaction(watchable[i].number, &action, &previous[i]) == -1) {
            error = systemError("sigaction");
            giveBackSignals();
            closePipe();
            return false;
        }
        taken[i] = true;
        installedAction[i] = action;
    }

    installed = true;
    error.clear();
    notifier = new QSocketNotifier(wakeupPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &StopSignalWatcher::drain);
    return true;
}

void StopSignalWatcher::restore()
{
    if (!installed)
        return;
    installed = false;
    giveBackSignals();
    // The notifier must let go of the pipe before it closes.
    delete notifier;
    notifier = nullptr;
    closePipe();
}

bool StopSignalWatcher::startShielded(const std::function<bool()> &start)
{
    // New threads inherit the mask of the thread that starts them.
    sigset_t shielded;
    sigemptyset(&shielded);
    for (const Watchable &signal : watchable)
        sigaddset(&shielded, signal.number);
    sigset_t before;
    const int blockError = ::pthread_sigmask(SIG_BLOCK, &shielded, &before);
    const bool started = start();
    if (blockError == 0) {
        const int restoreError = ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        Q_ASSERT(restoreError == 0);
        Q_UNUSED(restoreError);
    }
    return started;
}

void StopSignalWatcher::drain()
{
    // Every byte waiting is read: several requests in a row are one. The loop ends at EAGAIN,
    // when the pipe is empty.
    char bytes[16];
    int first = 0;
    for (;;) {
        const ssize_t n = ::read(wakeupPipe[0], bytes, sizeof bytes);
        if (n > 0) {
            if (first == 0)
                first = bytes[0];
            continue;
        }
        if (n == -1 && errno == EINTR)
            continue;
        break;
    }
    for (const Watchable &signal : watchable) {
        if (signal.number == first) {
            emit stopRequested(signal.kind);
            return;
        }
    }
}
