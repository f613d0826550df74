// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

// The line on a terminal that shows a running download: bytes received, rate and time since
// the first byte, redrawn in place a few times a second.
class ProgressMeter
{
    Q_DECLARE_TR_FUNCTIONS(ProgressMeter)

public:
    // bytes received so far; elapsedMs since the first of them.
    static QString text(qint64 bytes, qint64 elapsedMs);

    // Redraws the line when enough time has passed since the last time.
    void update(qint64 bytes, qint64 elapsedMs);
    // Draws the last state and ends the line, so that what follows starts on a fresh one.
    void finish(qint64 bytes, qint64 elapsedMs);
    // Leaves the line as it stands, for when someone else has already written after it.
    void abandon();

private:
    void draw(qint64 bytes, qint64 elapsedMs);

    QElapsedTimer sinceDrawn;
    int drawnLength = 0;
};
