// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "linesettings.h"
#include "transferreport.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// What the simulator has to say, as the command-line program says it: the path of each new
// line on standard output, where a script reads it, and everything else on standard error.
class ConsoleReport : public QObject
{
    Q_OBJECT

public:
    explicit ConsoleReport(QObject *parent = nullptr);

    // Printable text for bytes off the line: control characters as escapes, quoted.
    static QString visible(const QByteArray &bytes);
    static QString describe(const TransferReport &report);

public slots:
    void lineOpened(const QString &slavePath);
    void lineInUse(bool inUse);
    void commandReceived(const QByteArray &command);
    void unexpectedInput(const QByteArray &shown, qint64 total);
    void requestIgnored(const QString &reason);
    void lineChecked(const LineSettings &settings);
    void transferStarted(qint64 replySize);
    void transferFinished(const TransferReport &report);
    void failed(const QString &message);
    void note(const QString &message);
};
