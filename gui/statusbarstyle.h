// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The status bar's look: the colours of text fields under a line, so that its messages read in
// light and dark colour schemes alike. The busy indicator paints the same background.
inline constexpr char StatusBarStyle[] = "QStatusBar { background-color: palette(base); "
                                         "color: palette(text); "
                                         "border-top: 1px solid palette(mid); }";
