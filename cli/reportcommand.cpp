// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportcommand.h"

#include "console.h"
#include "datafilewriter.h"
#include "exitstatus.h"
#include "reportdetailsfile.h"
#include "reportpdf.h"
#include "reporttext.h"
#include "reportworkbook.h"
#include "testreport.h"

#include <QFile>
#include <QFileInfo>
#include <QTranslator>

namespace {

void printError(const QString &message)
{
    Console::writeStandardError(QCoreApplication::applicationName() + QLatin1String(": ") +
                                message + QLatin1Char('\n'));
}

bool readFile(const QString &path, QByteArray *data)
{
    QFile file(path);
    // Opening and reading are both checked: readAll can stop partway on an error that only error()
    // shows afterwards, so a short read is refused rather than reported on.
    if (!file.open(QIODevice::ReadOnly)) {
        printError(ReportCommand::tr("Could not read %1: %2").arg(path, file.errorString()));
        return false;
    }
    *data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        printError(ReportCommand::tr("Could not read %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool writeOutput(const QString &path, const QByteArray &data)
{
    QString error;
    if (DataFileWriter::write(path, data, &error))
        return true;
    printError(ReportCommand::tr("Could not write %1: %2").arg(path, error));
    return false;
}

} // namespace

QStringList ReportCommand::languages()
{
    return {QStringLiteral("en"), QStringLiteral("de")};
}

int ReportCommand::run(const Options &options)
{
    // Refused before anything is read: a long report must not end in an unwritable folder.
    for (const QString &output : {options.pdf, options.xlsx}) {
        QString error;
        // An empty path means that output was not asked for; pdf is checked before xlsx, and the
        // first unwritable one ends the command.
        if (!output.isEmpty() && !DataFileWriter::canWrite(output, &error)) {
            printError(tr("Could not write %1: %2").arg(output, error));
            return ExitStatus::WriteFailed;
        }
    }

    ReportDetails details;
    CheckLimits limits;
    // Without a details file the report keeps the default details and limits; a malformed details
    // file counts as a usage error (2), an unreadable one as a read error (4).
    if (!options.details.isEmpty()) {
        QByteArray text;
        if (!readFile(options.details, &text))
            return ExitStatus::ReadFailed;
        QString error;
        if (!ReportDetailsFile::parse(text, &details, &limits, &error)) {
            printError(tr("The details file %1 is not one: %2").arg(options.details, error));
            return ExitStatus::UsageError;
        }
    }

    QList<ReportSource> sources;
    // Every FILE is read before anything is built, so the first unreadable one ends the command
    // with nothing written; only the file name, not its folder, names the source.
    for (const QString &path : options.files) {
        ReportSource source;
        source.name = QFileInfo(path).fileName();
        if (!readFile(path, &source.data))
            return ExitStatus::ReadFailed;
        sources.append(source);
    }

    // The command line speaks English; the report speaks the chosen language.
    QTranslator german;
    const bool inGerman = options.language == QLatin1String("de");
    // When the translation cannot be loaded, the report keeps the German locale for its formats
    // but its text stays untranslated.
    if (inGerman && german.load(QStringLiteral(":/translations/raduzlumadex_de.qm")))
        QCoreApplication::installTranslator(&german);
    const QLocale locale = inGerman ? QLocale(QLocale::German, QLocale::Germany)
                                    : QLocale(QLocale::English, QLocale::UnitedKingdom);

    const TestReport report = TestReport::build(sources, limits);
    // A failed PDF does not stop the workbook: each asked-for output is tried, and status only
    // remembers that one failed.
    int status = ExitStatus::Saved;
    if (!options.pdf.isEmpty() &&
        !writeOutput(options.pdf, ReportPdf::write(report, details, locale)))
        status = ExitStatus::WriteFailed;
    if (!options.xlsx.isEmpty()) {
        QByteArray workbook;
        QString error;
        // The workbook is built in memory first, so an error in building it is reported apart from
        // an error in saving the file.
        if (!ReportWorkbook::write(report, details, locale, &workbook, &error)) {
            printError(tr("Could not write %1: %2").arg(options.xlsx, error));
            status = ExitStatus::WriteFailed;
        } else if (!writeOutput(options.xlsx, workbook)) {
            status = ExitStatus::WriteFailed;
        }
    }
    // Removed before the summary so that standard error stays in English, and before german is
    // destroyed at the end of run.
    QCoreApplication::removeTranslator(&german);

    QString summary;
    for (const TestReport::Installation &installation : report.installations())
        summary +=
            ReportText::summaryLine(installation.name, installation.tally) + QLatin1Char('\n');
    // With no records the installation lines are replaced by this one note; the summary is printed
    // even when an output failed.
    if (report.records().isEmpty())
        summary = tr("The files hold no table of records.") + QLatin1Char('\n');
    Console::writeStandardError(summary);
    return status;
}
