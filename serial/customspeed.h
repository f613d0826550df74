#pragma once

#include <QtGlobal>

namespace Cv::CustomSpeed {

// Line rates outside the standard table, through the kernel's arbitrary-rate interface. It
// lives in a file of its own because its kernel header cannot share a translation unit with
// the C library's <termios.h>. Both return false with errno set on failure.
bool get(int fd, quint32 *rate);
bool set(int fd, quint32 rate);

} // namespace Cv::CustomSpeed
