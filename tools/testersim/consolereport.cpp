// SPDX-License-Identifier: GPL-3.0-or-later
#include "consolereport.h"

#include <QTextStream>

#include <chrono>
#include <cstdio>

static void printLine(FILE *stream, const QString &line)
{
    // Each line gets its own stream and is flushed at once, so lines on stdout and stderr come out
    // in the order they were written.
    QTextStream out(stream);
    out << line << '\n';
    out.flush();
}

static QString seconds(std::chrono::nanoseconds duration)
{
    // For example, 1 500 000 000 ns gives "1.500".
    return QString::number(double(duration.count()) / 1e9, 'f', 3);
}

static QString milliseconds(std::chrono::nanoseconds duration)
{
    // For example, 2 345 678 ns gives "2.3".
    return QString::number(double(duration.count()) / 1e6, 'f', 1);
}

ConsoleReport::ConsoleReport(QObject *parent) : QObject(parent) {}

// Every byte is shown as printable ASCII. CR, LF and tab become \r, \n and \t, backslash and quote
// get a backslash, and every other byte becomes \x with two lowercase hex digits. For example, A,
// CR, LF, 0 become "A\r\n\x00" with the quotes.
QString ConsoleReport::visible(const QByteArray &bytes)
{
    QString text = QStringLiteral("\"");
    for (const char c : bytes) {
        const uchar u = uchar(c);
        if (c == '\r')
            text += QLatin1String("\\r");
        else if (c == '\n')
            text += QLatin1String("\\n");
        else if (c == '\t')
            text += QLatin1String("\\t");
        else if (c == '\\' || c == '"')
            text += QLatin1Char('\\') + QString(QLatin1Char(c));
        else if (u >= 0x20 && u < 0x7f)
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return text + QLatin1Char('"');
}

QString ConsoleReport::describe(const TransferReport &report)
{
    QString text = tr("sent %1 of %2 bytes in %3 s (planned %4 s), longest unintended gap %5 ms")
                       .arg(report.bytesSent)
                       .arg(report.replySize)
                       .arg(seconds(report.span()), seconds(report.plannedSpan),
                            milliseconds(report.longestGap));
    // The byte count after the gap is added only when a gap was measured at all.
    if (report.longestGap.count() > 0)
        text += tr(" after %1 bytes").arg(report.longestGapAfter);
    switch (report.ending) {
    case TransferReport::Ending::Completed:
        break;
    case TransferReport::Ending::HungUp:
        text += tr("; hung up as asked");
        break;
    case TransferReport::Ending::LineClosed:
        text += tr("; the program closed the line");
        break;
    case TransferReport::Ending::Stopped:
        text += tr("; stopped");
        break;
    }
    // A stalled run gets its warning in addition to the ending clause chosen above.
    if (report.stalled())
        text += tr("; the simulator stalled for more than %1 ms: this transfer proves nothing")
                    .arg(TransferReport::StallLimit.count());
    return text;
}

void ConsoleReport::lineOpened(const QString &slavePath)
{
    // Only the slave path goes to stdout, while every note goes to stderr, so stdout carries
    // nothing but the path.
    printLine(stdout, slavePath);
}

void ConsoleReport::lineInUse(bool inUse)
{
    note(inUse ? tr("the program opened the line") : tr("the line is closed"));
}

void ConsoleReport::commandReceived(const QByteArray &command)
{
    note(tr("received %1").arg(visible(command)));
}

void ConsoleReport::unexpectedInput(const QByteArray &shown, qint64 total)
{
    // Only part of the input may be shown. For example, 16 shown bytes of 40 are followed by "and
    // 24 more".
    if (total > shown.size())
        note(tr("unexpected bytes: %1 and %2 more").arg(visible(shown)).arg(total - shown.size()));
    else
        note(tr("unexpected bytes: %1").arg(visible(shown)));
}

void ConsoleReport::requestIgnored(const QString &reason)
{
    note(tr("data request ignored: %1").arg(reason));
}

void ConsoleReport::lineChecked(const LineSettings &settings)
{
    // The warning spells out the settings the tester needs, so that a mismatch can be corrected.
    if (settings.suitsTester())
        note(tr("line: %1, as the tester needs").arg(settings.describe()));
    else
        note(tr("line: %1, NOT as the tester needs: 9600 baud, 8 data bits, no parity, "
                "1 stop bit, raw")
                 .arg(settings.describe()));
}

void ConsoleReport::transferStarted(qint64 replySize)
{
    note(tr("sending %1 bytes").arg(replySize));
}

void ConsoleReport::transferFinished(const TransferReport &report)
{
    note(describe(report));
}

void ConsoleReport::failed(const QString &message)
{
    note(tr("failed: %1").arg(message));
}

void ConsoleReport::note(const QString &message)
{
    // Every note carries the same "tester-sim: " prefix on stderr.
    printLine(stderr, QStringLiteral("tester-sim: ") + message);
}
