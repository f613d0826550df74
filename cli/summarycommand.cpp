// SPDX-License-Identifier: GPL-3.0-or-later
#include "summarycommand.h"

#include "console.h"
#include "exitstatus.h"
#include "resulttable.h"
#include "tablesummary.h"

#include <QFile>

namespace {

void printError(const QString &message)
{
    Console::writeStandardError(QCoreApplication::applicationName() + QLatin1String(": ") +
                                message + QLatin1Char('\n'));
}

// The summary line, then the failed records' lines unchanged.
QByteArray block(const QByteArray &data)
{
    const ResultTable table = ResultTable::parse(data);
    // The summary is converted to the local 8-bit encoding, while failed records are copied as the
    // file's raw bytes.
    QByteArray text = TableSummary::text(table).toLocal8Bit() + '\n';
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.verdict(row) == Verdict::Failed)
            text += table.recordLineBytes(row) + '\n';
    }
    return text;
}

} // namespace

int SummaryCommand::run(const QStringList &files)
{
    int status = ExitStatus::Saved;
    bool first = true;
    for (const QString &path : files) {
        QFile file(path);
        // An unreadable file sets status 4, but the loop goes on with the remaining files.
        if (!file.open(QIODevice::ReadOnly)) {
            printError(tr("Could not read %1: %2").arg(path, file.errorString()));
            status = ExitStatus::ReadFailed;
            continue;
        }
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            printError(tr("Could not read %1: %2").arg(path, file.errorString()));
            status = ExitStatus::ReadFailed;
            continue;
        }

        QByteArray text;
        // The file name and the blank line between blocks appear only with several files; first
        // keeps the blank line from leading the output.
        if (files.size() > 1) {
            if (!first)
                text += '\n';
            text += QFile::encodeName(path) + '\n';
        }
        first = false;
        text += block(data);

        QString error;
        // Unlike a read failure, a failed write to standard output ends the command at once.
        if (Console::writeStandardOutput(text, &error) != DataFileWriter::Result::Written) {
            printError(tr("Could not write to standard output: %1").arg(error));
            return ExitStatus::WriteFailed;
        }
    }
    return status;
}
