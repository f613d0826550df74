// SPDX-License-Identifier: GPL-3.0-or-later
#include "inputprobe.h"

#include <QFile>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Non-blocking, so the open does not wait for carrier; O_NOCTTY keeps the terminal from becoming
// the test's controlling terminal.
InputProbe::InputProbe(const QString &path)
    : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC))
{
}

InputProbe::~InputProbe()
{
    if (fd != -1)
        ::close(fd);
}

bool InputProbe::isOpen() const
{
    return fd != -1;
}

int InputProbe::waiting() const
{
    int n = -1;
    // When the open failed, fd stays -1, ioctl fails and -1 is returned.
    return ::ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}
