// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// A timer that ticks on the event loop it lives in and keeps the longest time between two
// ticks: how long that loop was kept from running.
class Heartbeat : public QObject
{
    Q_OBJECT

public:
    explicit Heartbeat(QObject *parent = nullptr);

    void start();
    // The time since the last tick counts as well: the loop may be blocked right now.
    void stop();
    // In milliseconds, the tick interval included.
    double longestGapMs() const;
    int ticks() const { return tickCount; }
    // How long the last measurement ran, from start() to stop().
    double spanMs() const { return double(lastTickNs) / 1e6; }

    static constexpr int IntervalMs = 5;

private:
    void tick();

    QTimer timer;
    QElapsedTimer clock;
    qint64 lastTickNs = 0;
    qint64 longestNs = 0;
    int tickCount = 0;
};
