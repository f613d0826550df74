// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <chrono>

// When each byte of a reply is due on the line. Deadlines are absolute, counted from the start
// of the transfer, so a sender that fell behind catches up in a burst instead of drifting for
// the rest of the reply. A pause inside the reply starts when the byte before it actually went
// out, so that the silence on the line is as long as asked even after a late byte.
// With a latency timer the bytes are delivered as a USB-to-serial adapter hands them to the
// computer: a byte that has come off the line waits in the adapter until its packet of
// UsbPacketBytes is full or the timer's next tick, whichever comes first.
class TransferSchedule
{
public:
    using Clock = std::chrono::steady_clock;

    // The payload of one packet of a full-speed USB adapter (64 bytes less two status bytes).
    static constexpr qint64 UsbPacketBytes = 62;

    // baudRate 0: every byte is due at once. A pause applies when 0 <= pauseAfter < size.
    // latencyTimer 0: every byte is delivered when it has come off the line.
    explicit TransferSchedule(qint64 size = 0, int baudRate = 0, qint64 pauseAfter = -1,
                              std::chrono::nanoseconds pause = {},
                              std::chrono::nanoseconds latencyTimer = {});

    // How long one byte occupies the line with 8N1 framing (10 bits); zero when unpaced.
    static std::chrono::nanoseconds byteTime(int baudRate);

    void start(Clock::time_point at);
    // True when `sent` bytes are out and the pause after them has not been scheduled yet.
    bool isPauseDue(qint64 sent) const;
    // The last byte before the pause went out at `lastByteAt`: the rest follows after the pause.
    void resumeAfterPause(Clock::time_point lastByteAt);

    // How far one write starting at `sent` may go: up to the pause, or to the end.
    qint64 segmentEnd(qint64 sent) const;
    // How many bytes should be out by `now`.
    qint64 dueBy(Clock::time_point now) const;
    // When byte `index` is due; Clock::time_point::max() while it waits behind an unscheduled
    // pause.
    Clock::time_point dueAt(qint64 index) const;
    // The planned time from the first to the last of the first `count` bytes.
    std::chrono::nanoseconds plannedSpan(qint64 count) const;

private:
    bool hasPause() const;
    // When the bytes come off the line, before an adapter holds them back.
    qint64 onLineBy(Clock::time_point now) const;
    Clock::time_point onLineAt(qint64 index) const;
    // The latency timer's last tick at or before `at`, and its first tick at or after it.
    Clock::time_point tickBefore(Clock::time_point at) const;
    Clock::time_point tickAfter(Clock::time_point at) const;
    std::chrono::nanoseconds offsetOf(qint64 index) const;
    qint64 countWithin(std::chrono::nanoseconds elapsed) const;

    qint64 size;
    int baudRate;
    qint64 pauseAfter;
    std::chrono::nanoseconds pause;
    std::chrono::nanoseconds latencyTimer;
    Clock::time_point startedAt;
    Clock::time_point resumeAt;
    bool resumed = false;
};
