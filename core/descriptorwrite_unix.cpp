// SPDX-License-Identifier: GPL-3.0-or-later
#include "descriptorwrite.h"

#include "stoppablewait.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes size bytes at most once, continuing after a signal; the count written, or -1.
ssize_t writeOnce(int fd, const char *data, qint64 size)
{
    ssize_t written = -1;
    do {
        written = ::write(fd, data, size_t(size));
    } while (written == -1 && errno == EINTR);
    return written;
}

// A pipe, a FIFO or a terminal waits for its reader, who may never read again.
bool writeToReader(int fd, const char *data, qint64 size, int *errorNumber)
{
    const int flags = ::fcntl(fd, F_GETFL);
    // A descriptor shared with others (standard output) stays blocking. Once poll() has said
    // there is room, a pipe takes PIPE_BUF bytes without blocking; more could block.
    const qint64 chunkLimit = flags != -1 && (flags & O_NONBLOCK) == 0 ? PIPE_BUF : size;
    StoppableWait wait;
    while (size > 0) {
        switch (wait.wait(fd, POLLOUT, -1, errorNumber)) {
        case StoppableWait::Outcome::Ready:
        case StoppableWait::Outcome::TimedOut: // there is no time limit
            break;
        case StoppableWait::Outcome::Stopped:
            *errorNumber = EINTR;
            return false;
        case StoppableWait::Outcome::Failed:
            return false;
        }
        const ssize_t written = writeOnce(fd, data, std::min(size, chunkLimit));
        if (written == -1 && errno != EAGAIN) {
            *errorNumber = errno;
            return false;
        }
        if (written > 0) {
            data += written;
            size -= written;
        }
    }
    return true;
}

} // namespace

bool writeAllToDescriptor(int fd, const char *data, qint64 size, int *errorNumber)
{
    struct stat status = {};
    if (::fstat(fd, &status) == -1 || !S_ISREG(status.st_mode))
        return writeToReader(fd, data, size, errorNumber);
    // A file on disk takes its data without waiting for anybody.
    while (size > 0) {
        const ssize_t written = writeOnce(fd, data, size);
        if (written == -1) {
            *errorNumber = errno;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}
