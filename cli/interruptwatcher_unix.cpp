#include "interruptwatcher.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

// Only write() is allowed in a signal handler, so the handler puts a byte into a pipe whose
// read end the event loop watches.
static int wakeupPipe[2] = {-1, -1};

// SIGHUP: the terminal or the SSH session closed; what arrived must still reach the output.
static const int watchedSignals[] = {SIGINT, SIGTERM, SIGHUP};

static void onSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(wakeupPipe[1], &byte, 1);
    errno = savedErrno;
}

static QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

static bool makeNonBlockingCloseOnExec(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == -1)
        return false;
    return ::fcntl(fd, F_SETFD, FD_CLOEXEC) != -1;
}

InterruptWatcher::InterruptWatcher(QObject *parent) : QObject(parent)
{
    if (::pipe(wakeupPipe) == -1) {
        error = systemError("pipe");
        return;
    }
    if (!makeNonBlockingCloseOnExec(wakeupPipe[0]) || !makeNonBlockingCloseOnExec(wakeupPipe[1])) {
        error = systemError("fcntl");
        return;
    }

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the second Ctrl-C meets the default action and ends the process. Not for
    // SIGHUP: nobody is left to press anything, and a closing shell sends its jobs a second
    // hang-up of its own, which must not cut the writing short.
    // SA_RESTART: the serial worker's reads and writes need not expect EINTR.
    for (int signalNumber : watchedSignals) {
        action.sa_flags = signalNumber == SIGHUP ? SA_RESTART : SA_RESETHAND | SA_RESTART;
        if (::sigaction(signalNumber, &action, nullptr) == -1) {
            error = systemError("sigaction");
            return;
        }
    }

    notifier = new QSocketNotifier(wakeupPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &InterruptWatcher::readSignals);
}

InterruptWatcher::~InterruptWatcher()
{
    for (int signalNumber : watchedSignals)
        ::signal(signalNumber, SIG_DFL);
    for (int &fd : wakeupPipe) {
        if (fd != -1)
            ::close(fd);
        fd = -1;
    }
}

bool InterruptWatcher::isActive() const
{
    return notifier != nullptr;
}

QString InterruptWatcher::errorString() const
{
    return error;
}

bool InterruptWatcher::startShielded(const std::function<bool()> &start)
{
    // New threads inherit the mask of the thread that starts them.
    sigset_t watched;
    sigemptyset(&watched);
    for (int signalNumber : watchedSignals)
        sigaddset(&watched, signalNumber);
    sigset_t previous;
    const int blockError = ::pthread_sigmask(SIG_BLOCK, &watched, &previous);
    const bool started = start();
    if (blockError == 0) {
        const int restoreError = ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        Q_ASSERT(restoreError == 0);
        Q_UNUSED(restoreError);
    }
    return started;
}

void InterruptWatcher::readSignals()
{
    // Drain every wake-up: several signals in a row are one interruption. The loop ends at
    // EAGAIN, when the pipe is empty.
    char buffer[16];
    while (::read(wakeupPipe[0], buffer, sizeof buffer) > 0) {
    }
    emit interrupted();
}
