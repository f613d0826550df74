// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>
#include <QtGlobal>

#include <chrono>

// What one reply of the simulated tester amounted to. Times are on the steady clock, which on
// Linux is the monotonic clock that QElapsedTimer uses too.
struct TransferReport
{
    using Clock = std::chrono::steady_clock;

    enum class Ending {
        Completed,  // every byte of the reply went out
        HungUp,     // the line was dropped after the bytes asked for, as by an unplugged adapter
        LineClosed, // the program closed its end of the line during the reply
        Stopped,    // the simulator was stopped during the reply
    };

    // A silence this long that the simulator did not plan can end a transfer for a reader that
    // waits for 50 ms of silence: such a run says nothing about the reader.
    static constexpr std::chrono::milliseconds StallLimit{40};

    qint64 replySize = 0;
    qint64 bytesSent = 0;
    Ending ending = Ending::Completed;
    // When the first byte was due, after the delay.
    Clock::time_point startedAt;
    // When the writes of the first and the last byte had returned; equal to startedAt when
    // nothing was sent.
    Clock::time_point firstByteAt;
    Clock::time_point lastByteAt;
    // From the first to the last byte by the plan: the line time of the bytes and any pause.
    std::chrono::nanoseconds plannedSpan{0};
    // The longest silence between two writes beyond the plan, and how many bytes were out when
    // it began.
    std::chrono::nanoseconds longestGap{0};
    qint64 longestGapAfter = 0;

    std::chrono::nanoseconds span() const { return lastByteAt - firstByteAt; }
    bool stalled() const { return longestGap > StallLimit; }
};

Q_DECLARE_METATYPE(TransferReport)
