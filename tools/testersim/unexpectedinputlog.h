// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <chrono>

// Keeps what the simulator says about bytes it did not expect short, whatever arrives: a report
// shows the first bytes as they came and only counts the rest, and while they keep coming one
// report goes out per interval. A flood of input thus grows neither the memory nor the log.
class UnexpectedInputLog
{
public:
    using Clock = std::chrono::steady_clock;
    // Enough to recognise what a program sent: a command line or two.
    static constexpr qsizetype ShownLimit = 64;
    static constexpr std::chrono::milliseconds Interval{1000};

    struct Report
    {
        QByteArray shown; // the first bytes since the last report, at most ShownLimit
        qint64 total = 0; // every byte since the last report
    };

    void add(const QByteArray &bytes);
    bool isEmpty() const { return heldTotal == 0; }
    // When what is held is to be reported: at once after a quiet interval, else one interval
    // after the last report.
    Clock::time_point dueAt() const;
    // What is held, as one report; the log is empty afterwards.
    Report take(Clock::time_point now);

private:
    QByteArray heldShown;
    qint64 heldTotal = 0;
    Clock::time_point lastReport = Clock::time_point::min();
};
