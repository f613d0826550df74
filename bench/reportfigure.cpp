// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportfigure.h"

#include "figurenames.h"
#include "goaltable.h"
#include "sampleshape.h"

#include "datafilewriter.h"
#include "reportpdf.h"
#include "reportworkbook.h"
#include "testreport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace ReportFigure {

namespace {

// The goals are in milliseconds, and 2,000 matches the labels of the rows judge() adds.
constexpr int Records = 2000;
constexpr double PdfGoalMs = 1000;
constexpr double WorkbookGoalMs = 500;

// Converts from nanoseconds, so fractions of a millisecond are kept.
double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

RunRecord run()
{
    RunRecord record;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.csv"));
    const QByteArray data = SampleShape::ofRecords(Records);
    // These failures are found before any timing, and the run returns with only the Error text
    // set.
    if (!dir.isValid() || data.isEmpty() || !DataFileWriter::write(path, data)) {
        record.setText(Figure::Error, QStringLiteral("cannot write the results file"));
        return record;
    }

    // Read as File > Open and the command line read it; the file is in the page cache, as a
    // just-saved file is.
    QElapsedTimer timer;
    // ReadMs covers opening the file as well as reading all of it.
    timer.start();
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        record.setText(Figure::Error, in.errorString());
        return record;
    }
    const QByteArray read = in.readAll();
    record.setNumber(Figure::ReadMs, msSince(timer));

    // Each from the bytes to the file on the disk, as the user waits for it. The PDF comes
    // first, so it pays for loading the fonts, as the first report of a session does.
    const ReportDetails details;
    const QLocale locale(QLocale::English);
    timer.restart();
    // Each report builds its own TestReport from the same bytes, so both times include parsing and
    // neither profits from the other's build.
    const TestReport forPdf = TestReport::build({{QStringLiteral("results.csv"), read}});
    const bool pdfWritten = DataFileWriter::write(dir.filePath(QStringLiteral("report.pdf")),
                                                  ReportPdf::write(forPdf, details, locale));
    // The time is recorded whether or not the write succeeded; a failure sets Error below, which
    // makes usable() reject the run, so none of its figures enter the medians.
    record.setNumber(Figure::PdfMs, msSince(timer));

    timer.restart();
    const TestReport forWorkbook = TestReport::build({{QStringLiteral("results.csv"), read}});
    QByteArray workbook;
    QString error;
    const bool workbookWritten =
        ReportWorkbook::write(forWorkbook, details, locale, &workbook, &error) &&
        DataFileWriter::write(dir.filePath(QStringLiteral("report.xlsx")), workbook, &error);
    // Both ReportWorkbook::write and the file write report into the same `error`, and the file
    // write is skipped when building the workbook failed.
    record.setNumber(Figure::WorkbookMs, msSince(timer));

    if (!pdfWritten || !workbookWritten)
        record.setText(Figure::Error, QStringLiteral("report not written: ") + error);
    // The row count comes from the report built for the PDF.
    record.setNumber(Figure::Rows, forPdf.records().size());
    return record;
}

void judge(const QList<RunRecord> &runs, GoalTable *table)
{
    // Medians are over usable runs only and are -1 when there are none; ms() shows that as "n/a",
    // and the ">= 0" tests below count it as missed.
    const double pdfMs = RunRecord::medianOf(runs, Figure::PdfMs);
    const double workbookMs = RunRecord::medianOf(runs, Figure::WorkbookMs);
    const double readMs = RunRecord::medianOf(runs, Figure::ReadMs);
    const double rows = RunRecord::medianOf(runs, Figure::Rows);
    const auto ms = [](double value) {
        return value < 0 ? QStringLiteral("n/a") : QStringLiteral("%1 ms").arg(value, 0, 'f', 1);
    };
    // Gives, for example, "reading the file 3.2 ms; 2000 records", so each goal is seen beside the
    // plain cost of reading the same file.
    const QString reference =
        QStringLiteral("reading the file %1; %2 records")
            .arg(ms(readMs), rows < 0 ? QStringLiteral("n/a") : QString::number(rows, 'f', 0));
    table->addRow(QStringLiteral("8 Report 2,000 records: PDF written"), ms(pdfMs), reference,
                  QStringLiteral("<= %1 ms").arg(PdfGoalMs),
                  GoalTable::verdict(pdfMs >= 0 && pdfMs <= PdfGoalMs));
    table->addRow(QStringLiteral("8 Report 2,000 records: workbook written"), ms(workbookMs),
                  reference, QStringLiteral("<= %1 ms").arg(WorkbookGoalMs),
                  GoalTable::verdict(workbookMs >= 0 && workbookMs <= WorkbookGoalMs));
}

} // namespace ReportFigure
