// SPDX-License-Identifier: GPL-3.0-or-later
#include "downloadcommand.h"

#include "console.h"
#include "downloadstore.h"
#include "exitstatus.h"
#include "germanconversion.h"
#include "openfailure.h"
#include "resulttable.h"
#include "serialdiagnostics.h"
#include "tablesummary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Whether progress is shown is fixed here, from whether standard error is a terminal when the
// command is built.
DownloadCommand::DownloadCommand(const Options &options, QObject *parent)
    : QObject(parent), options(options), download(new TesterDownload(this)),
      showsProgress(Console::isStandardErrorTerminal())
{
    // Negative waits for ever; NoData below reports the value in seconds.
    download->setFirstByteLimit(options.firstByteLimitMs);
    download->setKeeping(options.keep);
    // Where the store cannot keep a download, a new file beside the output takes it.
    if (!isStandardOutput(options.output))
        download->setFallbackFolder(QFileInfo(options.output).absolutePath());
    connect(download, &TesterDownload::received, this, &DownloadCommand::showProgress);
    connect(download, &TesterDownload::finished, this, &DownloadCommand::downloadFinished);
}

bool DownloadCommand::isStandardOutput(const QString &output)
{
    // An empty name and "-" both mean standard output.
    return output.isEmpty() || output == QLatin1String("-");
}

bool DownloadCommand::start()
{
    // The hint to start the tester goes only to a terminal; scripts see only the summary later.
    if (download->start(options.port)) {
        if (showsProgress)
            Console::writeStandardError(tr("Now initiate the download on the tester") +
                                        QLatin1Char('\n'));
        return true;
    }
    // Ends the serial layer's unterminated line first, so that the messages below start on a line
    // of their own.
    endSerialMessage();
    report(OpenFailure::message(download->openErrorCode()));
    report(OpenFailure::explanation(download->openedPath(), download->openErrorCode()));
    // Only the status is set here; done() is not emitted, and the caller reads false as the end.
    status = ExitStatus::OpenFailed;
    return false;
}

void DownloadCommand::interrupt()
{
    download->cancel();
}

void DownloadCommand::showProgress(qint64 totalBytes)
{
    if (showsProgress)
        progress.update(totalBytes, download->transferMilliseconds());
}

void DownloadCommand::downloadFinished(TesterDownload::Outcome outcome)
{
    const QByteArray &data = download->data();
    if (outcome == TesterDownload::Outcome::LineLost && SerialDiagnostics::isEnabled()) {
        // The serial layer's failure stands behind the progress line; a redraw would cover it.
        progress.abandon();
        endSerialMessage();
    } else {
        progress.finish(data.size(), download->transferMilliseconds());
    }

    switch (outcome) {
    case TesterDownload::Outcome::Complete:
        status = ExitStatus::Saved;
        break;
    case TesterDownload::Outcome::NoData:
        // 30000 ms shows as "30 s", 2500 ms as "2.5 s".
        report(tr("No data arrived within %1 s.").arg(options.firstByteLimitMs / 1000.0));
        status = ExitStatus::NoData;
        break;
    case TesterDownload::Outcome::LineLost:
        report(data.isEmpty()
                   ? tr("The connection to the tester was lost before any data arrived.")
                   : tr("The connection to the tester was lost. The data received so far may "
                        "be incomplete."));
        status = ExitStatus::ConnectionLost;
        break;
    case TesterDownload::Outcome::Cancelled:
        report(data.isEmpty() ? tr("Interrupted before any data arrived.")
                              : tr("Interrupted. The data received so far may be incomplete."));
        status = ExitStatus::Interrupted;
        break;
    case TesterDownload::Outcome::None:
    case TesterDownload::Outcome::OpenFailed:
        // Neither outcome comes with a finished download, so nothing is written or summarised and
        // done() is not emitted.
        return;
    }

    const bool complete = outcome == TesterDownload::Outcome::Complete;
    // The session kept the bytes before it ended, so that whatever happens to the output they
    // are safe.
    const QString kept = download->keptPath();
    const QString store = QDir::toNativeSeparators(DownloadStore::standardFolder());
    // An empty kept path means no copy was kept anywhere. A kept path outside the store means the
    // fallback folder took it.
    if (options.keep && !data.isEmpty() && kept.isEmpty())
        report(tr("Could not keep a copy of the download in %1: %2")
                   .arg(store, download->keepError()));
    else if (options.keep && !data.isEmpty() && !download->isKeptInStore())
        report(tr("Could not keep a copy of the download in %1: %2. A copy is kept instead in %3")
                   .arg(store, download->keepError(), QDir::toNativeSeparators(kept)));

    // Nothing arrived: an existing output file stays as it was.
    DataFileWriter::Result written = DataFileWriter::Result::Failed;
    // written is read below only when data is not empty, so its Failed start value never reaches a
    // message.
    if (!data.isEmpty()) {
        written = writeData(complete);
        // Lost data weighs more than how the download ended.
        if (written == DataFileWriter::Result::Failed)
            status = ExitStatus::WriteFailed;
        // The user gave up waiting for the output's reader; the store still has every byte.
        else if (written == DataFileWriter::Result::Stopped)
            status = ExitStatus::Interrupted;
    }

    // One decimal: 12345 ms gives "12.3".
    const QString seconds = QString::number(download->transferMilliseconds() / 1000.0, 'f', 1);
    const QString received = tr("Received %1 bytes in %2 s").arg(data.size()).arg(seconds);
    QString summary;
    // Checked in order: no data, an output left as it was, stopped, failed, and only then success
    // with its destination.
    if (data.isEmpty())
        summary = tr("No data received; nothing was written.");
    else if (written == DataFileWriter::Result::LeftExisting)
        summary = tr("%1; %2 was left as it was, since the download is incomplete.")
                      .arg(received, options.output);
    else if (written == DataFileWriter::Result::Stopped && isStandardOutput(options.output))
        summary = tr("%1; interrupted before standard output took all of it.").arg(received);
    else if (written == DataFileWriter::Result::Stopped)
        summary = tr("%1; interrupted before %2 took all of it.").arg(received, options.output);
    else if (written == DataFileWriter::Result::Failed && isStandardOutput(options.output))
        summary = tr("%1; standard output did not take all of it.").arg(received);
    else if (written == DataFileWriter::Result::Failed)
        summary = tr("%1; nothing was written.").arg(received);
    else
        summary = tr("%1; %2.").arg(received, destination());
    Console::writeStandardError(summary + QLatin1Char('\n'));
    // Wherever the output did not get the whole download, the user learns where it is.
    if (!kept.isEmpty() && (!complete || written != DataFileWriter::Result::Written))
        report(tr("The data received is kept in %1").arg(QDir::toNativeSeparators(kept)));

    // How the records came out, read from the reply as it came (not as converted).
    const ResultTable table = ResultTable::parse(data);
    if (table.hasTable())
        Console::writeStandardError(TableSummary::text(table) + QLatin1Char('\n'));

    // Emitted once per finished download, after every message has been written.
    emit done(status);
}

bool DownloadCommand::checkOutput(const QString &output)
{
    // Standard output is tested for being writable; a named file goes to DataFileWriter::canWrite.
    // Each failure is reported here with its reason.
    QString error;
    if (isStandardOutput(output)) {
        if (Console::canWriteStandardOutput(&error))
            return true;
        report(tr("Could not write to standard output: %1").arg(error));
        return false;
    }
    if (DataFileWriter::canWrite(output, &error))
        return true;
    report(tr("Could not write %1: %2").arg(output, error));
    return false;
}

DataFileWriter::Result DownloadCommand::writeData(bool complete)
{
    // Converted whatever the output is called: the user asked for it.
    const QByteArray data =
        options.german ? GermanConversion::convert(download->data()) : download->data();

    QString error;
    if (isStandardOutput(options.output)) {
        const DataFileWriter::Result result = Console::writeStandardOutput(data, &error);
        if (result == DataFileWriter::Result::Failed)
            report(tr("Could not write to standard output: %1").arg(error));
        return result;
    }
    const DataFileWriter::Result result = DataFileWriter::write(
        options.output, data,
        complete ? DataFileWriter::Existing::Replace : DataFileWriter::Existing::Keep, &error);
    if (result == DataFileWriter::Result::Failed)
        report(tr("Could not write %1: %2").arg(options.output, error));
    return result;
}

QString DownloadCommand::destination() const
{
    if (isStandardOutput(options.output))
        return tr("written to standard output");
    return tr("saved to %1").arg(options.output);
}

void DownloadCommand::endSerialMessage()
{
    // The serial layer writes its failures to standard error without a line end.
    if (SerialDiagnostics::isEnabled())
        Console::writeStandardError(QStringLiteral("\n"));
}

void DownloadCommand::report(const QString &message)
{
    // Messages read "name: message", so they stay apart from the data on standard output and from
    // other programs' output.
    Console::writeStandardError(QCoreApplication::applicationName() + QLatin1String(": ") +
                                message + QLatin1Char('\n'));
}
