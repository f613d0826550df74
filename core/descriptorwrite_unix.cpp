#include "descriptorwrite.h"

#include <cerrno>
#include <unistd.h>

bool writeAllToDescriptor(int fd, const char *data, qint64 size, int *errorNumber)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written == -1) {
            if (errno == EINTR)
                continue;
            *errorNumber = errno;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}
