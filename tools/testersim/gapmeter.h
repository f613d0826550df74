// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <chrono>

// Measures the silences a sender leaves on the line beyond those it planned. These machines
// stall every process for 50-200 ms now and then; on a pseudo-terminal such a stall is real
// silence, which a reader that ends a transfer on silence cannot tell from the end.
class GapMeter
{
public:
    using Clock = std::chrono::steady_clock;

    void reset();
    // A write that had gone out at `at`, with `sentBefore` bytes out before it, and that the plan
    // let go no earlier than `allowedAt`: its first byte's deadline, or the moment a full line
    // took bytes again, whichever is later.
    void recordWrite(Clock::time_point allowedAt, Clock::time_point at, qint64 sentBefore);

    std::chrono::nanoseconds longestGap() const;
    // How many bytes were out when the longest gap began.
    qint64 longestGapAfter() const;

private:
    bool hasPrevious = false;
    Clock::time_point previous;
    std::chrono::nanoseconds longest{0};
    qint64 longestAfter = 0;
};
