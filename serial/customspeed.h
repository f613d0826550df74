// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Cv::CustomSpeed {

// Line rates outside the standard table, through the kernel's arbitrary-rate interface. It
// lives in a file of its own because its kernel header cannot share a translation unit with
// the C library's <termios.h>. Both return false with errno set on failure.
bool get(int fd, std::uint32_t *rate);
bool set(int fd, std::uint32_t rate);

} // namespace Cv::CustomSpeed
