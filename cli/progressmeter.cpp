// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressmeter.h"

#include "console.h"

// At 9600 baud a byte arrives about every millisecond; redrawing for each would flood the
// terminal.
static constexpr qint64 RedrawIntervalMs = 200;
static constexpr qint64 RateAfterMs = 200;

QString ProgressMeter::text(qint64 bytes, qint64 elapsedMs)
{
    const qint64 seconds = elapsedMs / 1000;
    const QString elapsed =
        QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    // Over the first few chunks a rate says nothing yet.
    if (elapsedMs < RateAfterMs)
        return tr("%1 bytes received, %2").arg(bytes).arg(elapsed);
    return tr("%1 bytes received, %2 bytes/s, %3")
        .arg(bytes)
        .arg(bytes * 1000 / elapsedMs)
        .arg(elapsed);
}

void ProgressMeter::update(qint64 bytes, qint64 elapsedMs)
{
    if (sinceDrawn.isValid() && sinceDrawn.elapsed() < RedrawIntervalMs)
        return;
    draw(bytes, elapsedMs);
}

void ProgressMeter::finish(qint64 bytes, qint64 elapsedMs)
{
    if (!sinceDrawn.isValid())
        return;
    draw(bytes, elapsedMs);
    Console::writeStandardError(QStringLiteral("\n"));
    sinceDrawn.invalidate();
    drawnLength = 0;
}

void ProgressMeter::abandon()
{
    sinceDrawn.invalidate();
    drawnLength = 0;
}

void ProgressMeter::draw(qint64 bytes, qint64 elapsedMs)
{
    QString line = text(bytes, elapsedMs);
    // Blanks over the rest of a longer earlier line.
    const int length = int(line.size());
    if (length < drawnLength)
        line += QString(drawnLength - length, QLatin1Char(' '));
    drawnLength = length;
    Console::writeStandardError(QLatin1Char('\r') + line);
    sinceDrawn.start();
}
