// SPDX-License-Identifier: GPL-3.0-or-later
#include "customspeed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cerrno>

namespace Cv::CustomSpeed {

static bool getTermios2(int fd, termios2 *t)
{
    int rc;
    do {
        rc = ::ioctl(fd, TCGETS2, t);
    } while (rc == -1 && errno == EINTR);
    return rc == 0;
}

bool get(int fd, std::uint32_t *rate)
{
    termios2 t = {};
    if (!getTermios2(fd, &t))
        return false;
    *rate = t.c_ospeed;
    return true;
}

bool set(int fd, std::uint32_t rate)
{
    termios2 t = {};
    if (!getTermios2(fd, &t))
        return false;
    // The same rate in both directions: output and input speed fields both say "other".
    t.c_cflag &= ~tcflag_t(CBAUD | (CBAUD << IBSHIFT));
    t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    t.c_ospeed = rate;
    t.c_ispeed = rate;
    int rc;
    do {
        rc = ::ioctl(fd, TCSETS2, &t);
    } while (rc == -1 && errno == EINTR);
    return rc == 0;
}

} // namespace Cv::CustomSpeed
