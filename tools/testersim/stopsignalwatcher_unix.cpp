/*
 * Turns SIGINT and SIGTERM into an event-loop signal through a self-pipe: the handler writes one
 * byte into a non-blocking pipe, a QSocketNotifier on the read end wakes the event loop, and
 * drain() empties the pipe and emits stopRequested. The pipe and the previous handlers are
 * process-wide statics, so only one watcher can be installed; the destructor restores the handlers
 * and closes the pipe only if install() succeeded.
 */
#include "stopsignalwatcher.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// A signal handler may do next to nothing: it writes a byte into this pipe, and the event loop
// reads it.
static int s_pipe[2] = {-1, -1};
static struct sigaction s_previousInt;
static struct sigaction s_previousTerm;

static void onStopSignal(int)
{
    // write() may change errno, and the interrupted code may be about to read it.
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    errno = savedErrno;
}

static QString systemError(const char *call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call),
                                        QString::fromLocal8Bit(strerror(errno)));
}

StopSignalWatcher::StopSignalWatcher(QObject *parent) : QObject(parent) {}

StopSignalWatcher::~StopSignalWatcher()
{
    if (!m_installed)
        return;
    // The notifier must let go of the pipe before it closes.
    delete m_notifier;
    m_notifier = nullptr;
    ::sigaction(SIGINT, &s_previousInt, nullptr);
    ::sigaction(SIGTERM, &s_previousTerm, nullptr);
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

bool StopSignalWatcher::install()
{
    // A pipe that is still open means another watcher holds the signals.
    if (s_pipe[0] != -1) {
        m_error = QStringLiteral("the stop signals are already watched");
        return false;
    }
    // Non-blocking, so the handler never blocks on a full pipe and drain() stops at an empty one;
    // close-on-exec keeps the pipe out of child processes.
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) == -1) {
        m_error = systemError("pipe2");
        return false;
    }
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    ::sigemptyset(&action.sa_mask);
    // Calls interrupted by the signal are restarted rather than failing with EINTR.
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGINT, &action, &s_previousInt) == -1) {
        m_error = systemError("sigaction");
        ::close(s_pipe[0]);
        ::close(s_pipe[1]);
        s_pipe[0] = s_pipe[1] = -1;
        return false;
    }
    // On failure here the SIGINT handler is put back before the pipe it writes to is closed.
    if (::sigaction(SIGTERM, &action, &s_previousTerm) == -1) {
        m_error = systemError("sigaction");
        ::sigaction(SIGINT, &s_previousInt, nullptr);
        ::close(s_pipe[0]);
        ::close(s_pipe[1]);
        s_pipe[0] = s_pipe[1] = -1;
        return false;
    }
    // Set only after both handlers are in place, so a failed install leaves the destructor nothing
    // to undo.
    m_installed = true;
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignalWatcher::drain);
    return true;
}

QString StopSignalWatcher::errorString() const
{
    return m_error;
}

void StopSignalWatcher::drain()
{
    char bytes[16];
    bool requested = false;
    // Reads until the pipe is empty, so several signals in a row give a single stopRequested.
    for (;;) {
        const ssize_t n = ::read(s_pipe[0], bytes, sizeof bytes);
        if (n > 0) {
            requested = true;
            continue;
        }
        if (n == -1 && errno == EINTR)
            continue;
        break;
    }
    if (requested)
        emit stopRequested();
}
