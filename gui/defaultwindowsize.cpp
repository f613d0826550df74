// SPDX-License-Identifier: GPL-3.0-or-later
#include "defaultwindowsize.h"

QSize DefaultWindowSize::forScreen(const QSize &available)
{
    // Example: available 800x500 gives 784x460; expandedTo keeps at least 1x1.
    return Preferred.boundedTo(available - FrameAllowance).expandedTo(QSize(1, 1));
}
