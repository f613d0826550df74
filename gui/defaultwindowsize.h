// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

// The main window's size at its first start, before the user has given it one: room for the
// chooser's full names, several rows of the table and the kept-in path, within the screen.
namespace DefaultWindowSize {

inline constexpr QSize Preferred(900, 600);
// What the title bar and the frame around the window take beyond its own size.
inline constexpr QSize FrameAllowance(16, 40);

// available is the screen's geometry without panels and docks.
QSize forScreen(const QSize &available);

} // namespace DefaultWindowSize
