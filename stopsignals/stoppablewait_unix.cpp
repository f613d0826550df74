// SPDX-License-Identifier: GPL-3.0-or-later
#include "stoppablewait.h"

#include "stopsignalwatcher_p.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <poll.h>

namespace {

// Waits may nest (a write inside a wait's caller); the outermost one holds the repeats.
int depth = 0;

} // namespace

StoppableWait::StoppableWait()
{
    if (depth++ == 0)
        StopSignalWatcherPrivate::holdRepeats(true);
}

StoppableWait::~StoppableWait()
{
    if (--depth == 0)
        StopSignalWatcherPrivate::holdRepeats(false);
}

StoppableWait::Outcome StoppableWait::wait(int fd, short events, int timeoutMs, int *errorNumber)
{
    const QDeadlineTimer deadline =
        timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    for (;;) {
        pollfd watched[2] = {{fd, events, 0},
                             {StopSignalWatcherPrivate::wakeupDescriptor(), POLLIN, 0}};
        const int result =
            ::poll(watched, 2, deadline.isForever() ? -1 : int(deadline.remainingTime()));
        if (result == -1) {
            // A signal cuts poll() short whatever SA_RESTART says; its byte is in the pipe now.
            if (errno == EINTR)
                continue;
            *errorNumber = errno;
            return Outcome::Failed;
        }
        // What the caller waits for comes first: a reader that takes the data is no reason to
        // give up, and messages written after a stop still reach a working terminal.
        if (watched[0].revents != 0)
            return Outcome::Ready;
        if (watched[1].revents != 0)
            return Outcome::Stopped;
        if (result == 0 && deadline.hasExpired())
            return Outcome::TimedOut;
    }
}
