// SPDX-License-Identifier: GPL-3.0-or-later
#include "unexpectedinputlog.h"

#include <algorithm>

void UnexpectedInputLog::add(const QByteArray &bytes)
{
    // Only the first ShownLimit bytes are kept as they came, and later ones are just counted: with
    // 50 held, 30 new bytes keep 14.
    const qsizetype room = ShownLimit - heldShown.size();
    if (room > 0)
        heldShown.append(bytes.constData(), std::min(room, bytes.size()));
    heldTotal += bytes.size();
}

UnexpectedInputLog::Clock::time_point UnexpectedInputLog::dueAt() const
{
    // With no report yet, lastReport is min(), so held input is due at once, and min() plus
    // Interval is never formed.
    if (lastReport == Clock::time_point::min())
        return lastReport;
    return lastReport + Interval;
}

UnexpectedInputLog::Report UnexpectedInputLog::take(Clock::time_point now)
{
    Report report{heldShown, heldTotal};
    heldShown.clear();
    heldTotal = 0;
    lastReport = now;
    return report;
}
