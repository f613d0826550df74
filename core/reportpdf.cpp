// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportpdf.h"

#include "reportpages.h"
#include "reporttext.h"
#include "testreport.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace {

// The same colours as the workbook's rows, lighter, so that the text stays easy to read.
const QColor FailedFill(0xf8, 0xd0, 0xd0);
const QColor ToCheckFill(0xfd, 0xe8, 0xb0);
const QColor IncompleteFill(0xe6, 0xe6, 0xe6);

// The resolution of the painter's coordinates; the document itself is vector text.
constexpr int Resolution = 600;
// Notes of a file shown in the report, above and below its table.
constexpr qsizetype NotesShown = 8;

// Passed and Unjudged records get an invalid colour, which ReportPages treats as no fill.
QColor fillFor(TestReport::Status status)
{
    switch (status) {
    case TestReport::Status::Failed:
        return FailedFill;
    case TestReport::Status::ToCheck:
        return ToCheckFill;
    case TestReport::Status::Incomplete:
        return IncompleteFill;
    case TestReport::Status::Passed:
    case TestReport::Status::Unjudged:
        break;
    }
    return QColor();
}

// A figure and its unit stay on one line when a reason wraps.
QString keepUnitsWithFigures(QString text)
{
    static const QRegularExpression unitAfterFigure(QStringLiteral("(\\d) (V|A|MΩ|Ω|%)(?=\\W|$)"),
                                                    QRegularExpression::UseUnicodePropertiesOption);
    return text.replace(unitAfterFigure, QStringLiteral("\\1\u00a0\\2"));
}

// Drops empty parts before joining: {"A", "", "B"} gives "A, B", with no stray comma.
QString joined(const QStringList &parts)
{
    QStringList present;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            present.append(part);
    }
    return present.join(QLatin1String(", "));
}

} // namespace

// Everything the pages show, put into words once; laid out twice.
struct ReportPdfContent
{
    QString title;
    QString installations;
    QString installationCount;
    QString footerNote;
    QList<QPair<QString, QString>> details;
    QString summaryHeading;
    ReportPages::Table summary;
    QStringList checksParagraphs;
    QString findingsHeading;
    ReportPages::Table findings;
    QString noFindings;

    struct Section
    {
        QString heading;
        QString about;
        ReportPages::Table table;
    };
    QList<Section> sections;
    QString dataHeading;
    QList<QPair<QString, QString>> data;
    QString signatureHeading;
    QStringList signatureLabels;
    QStringList signatureValues;

    void compose(ReportPages &pages) const;
};

// Calls the layout in a fixed order, which both passes rely on, since ReportPages matches its
// stored table measures to tables by call order. An empty findings table becomes a paragraph in
// both passes alike, so no table index shifts.
void ReportPdfContent::compose(ReportPages &pages) const
{
    // The installation names stand on the right of the header; their count replaces them when they
    // do not fit.
    pages.setHeader(title, installations, installationCount);
    pages.setFooterNote(footerNote);
    pages.title(title);
    pages.fields(details);

    pages.heading(summaryHeading);
    pages.table(summary);
    for (const QString &paragraph : checksParagraphs)
        pages.paragraph(paragraph);

    pages.heading(findingsHeading);
    if (findings.rows.isEmpty())
        pages.paragraph(noFindings);
    else
        pages.table(findings);

    for (const Section &section : sections) {
        pages.heading(section.heading);
        pages.paragraph(section.about);
        pages.table(section.table);
    }

    pages.heading(dataHeading);
    pages.fields(data);

    pages.heading(signatureHeading);
    pages.signatureLines(signatureLabels, signatureValues);
    pages.finish();
}

QString ReportPdf::title()
{
    return tr("PV commissioning test report");
}

QByteArray ReportPdf::write(const TestReport &report, const ReportDetails &details,
                            const QLocale &locale)
{
    const ReportText text(locale);
    const QDate reportDate =
        details.reportDate.isValid() ? details.reportDate : QDate::currentDate();
    QStringList names;
    for (const QString &name : report.installationNames())
        names.append(ReportText::installationName(name));

    ReportPdfContent content;
    content.title = title();
    content.installations = names.join(QLatin1String(", "));
    content.installationCount = tr("%n installations", nullptr, int(names.size()));
    content.footerNote = tr("Report date: %1").arg(text.date(reportDate));

    // The job.
    const QString serial =
        details.serialNumber.isEmpty() ? report.serialNumber() : details.serialNumber;
    // Instrument, serial number and firmware are joined with commas, leaving out any part that is
    // empty.
    const QString instrument = joined(
        {details.instrument.isEmpty() ? report.instrument() : details.instrument,
         serial.isEmpty() ? QString() : tr("serial number %1").arg(serial),
         report.firmware().isEmpty() ? QString() : tr("firmware %1").arg(report.firmware())});
    QStringList sources;
    for (const TestReport::Source &source : report.sources())
        sources.append(tr("%1 (%n records)", nullptr, source.table.rowCount()).arg(source.name));
    // An empty value still gets its label and a one-line gap on the page, to be filled in by hand.
    content.details = {
        {tr("Client"), details.client},
        {tr("Site address"), details.siteAddress},
        {tr("Installer"), details.installer},
        {tr("Inspector"), details.inspector},
        {tr("Instrument"), instrument},
        {tr("Installations"), content.installations},
        {tr("Test dates"), text.dateRange(report.firstDate(), report.lastDate())},
        {tr("Report date"), text.date(reportDate)},
        {tr("Data"), sources.join(QLatin1String("; "))},
        {tr("Remarks"), details.remarks},
    };

    // The summary per installation.
    content.summaryHeading = tr("Summary");
    ReportPages::Table &summary = content.summary;
    summary.columns = {{tr("Installation"), QString(), false, false},
                       {tr("Strings tested"), QString(), true, false},
                       {tr("Passed"), tr("by the tester"), true, false},
                       {tr("Failed"), tr("by the tester"), true, false},
                       {tr("To check"), tr("by the checks"), true, false},
                       {tr("Incomplete"), tr("by the checks"), true, false}};
    const auto tallyRow = [](const QString &name, const TestReport::Tally &tally) {
        return QStringList{name,
                           QString::number(tally.tested),
                           QString::number(tally.passed),
                           QString::number(tally.failed),
                           QString::number(tally.toCheck),
                           QString::number(tally.incomplete)};
    };
    for (const TestReport::Installation &installation : report.installations()) {
        summary.rows.append(
            tallyRow(ReportText::installationName(installation.name), installation.tally));
        // Any failed string colours the installation's row red, ahead of a to-check string, which
        // colours it amber.
        summary.fills.append(installation.tally.failed > 0    ? FailedFill
                             : installation.tally.toCheck > 0 ? ToCheckFill
                                                              : QColor());
    }
    // The total row is added only for more than one installation; it is then the last row, which
    // ReportPages sets in bold.
    if (report.installations().size() > 1) {
        summary.rows.append(tallyRow(tr("All installations"), report.total()));
        summary.totalRow = true;
    }

    content.checksParagraphs = text.checksDescription(report);

    // The findings.
    content.findingsHeading = tr("Findings");
    // The wording that claims every record passed is used only when the report has the tester's
    // verdicts and mapped columns to check.
    content.noFindings = report.hasVerdicts() && report.hasMappedColumns()
                             ? tr("No findings: the tester passed every record, and each "
                                  "record meets every check.")
                             : tr("No findings.");
    ReportPages::Table &findings = content.findings;
    // Reasons is the only wrapping column, so it takes the width the other four leave.
    findings.columns = {{Quantities::title(Quantity::RecordNumber), QString(), true, false},
                        {tr("Installation"), QString(), false, false},
                        {Quantities::title(Quantity::String), QString(), false, false},
                        {tr("Result"), QString(), false, false},
                        {tr("Reasons"), QString(), false, true}};
    findings.continued = tr("Findings (continued)");
    const QList<TestReport::Record> &records = report.records();
    // Falls back to the record's 1-based position when the record carries no number of its own.
    const auto numberOf = [&](int index) {
        const QString number = report.text(records.at(index), Quantity::RecordNumber);
        return number.isEmpty() ? QString::number(index + 1) : number;
    };
    // Maps each record index to its installation's name; a record listed under no installation
    // keeps an empty name.
    QList<QString> installationOf(records.size());
    for (const TestReport::Installation &installation : report.installations()) {
        for (const int index : installation.records)
            installationOf[index] = ReportText::installationName(installation.name);
    }
    for (int index = 0; index < records.size(); ++index) {
        const TestReport::Record &record = records.at(index);
        if (record.findings.isEmpty())
            continue;
        findings.rows.append(
            {numberOf(index), installationOf.at(index), report.text(record, Quantity::String),
             ReportText::status(record.status), keepUnitsWithFigures(text.reasons(record))});
        findings.fills.append(fillFor(record.status));
    }

    // Each installation's strings.
    QList<Quantity> shown;
    // Each section belongs to one installation, so its table leaves the installation column out.
    for (const Quantity quantity : report.quantities()) {
        if (quantity != Quantity::Installation)
            shown.append(quantity);
    }
    QList<ReportPages::Column> columns;
    // Measured quantities and the record number are right-aligned; a quantity's unit becomes the
    // second header line.
    for (const Quantity quantity : shown)
        columns.append({Quantities::title(quantity), Quantities::unit(quantity),
                        Quantities::isMeasured(quantity) || quantity == Quantity::RecordNumber,
                        false});
    for (const QString &extra : report.extraColumns())
        columns.append({extra, QString(), false, false});
    columns.append({tr("Tester"), QString(), false, false});
    columns.append({tr("Checks"), QString(), false, false});
    for (const TestReport::Installation &installation : report.installations()) {
        const QString name = ReportText::installationName(installation.name);
        ReportPdfContent::Section section;
        section.heading = tr("Installation %1").arg(name);
        QStringList about = {tr("%n strings tested", nullptr, installation.tally.tested)};
        const QString dates = text.dateRange(installation.firstDate, installation.lastDate);
        if (!dates.isEmpty())
            about.append(tr("tested %1").arg(dates));
        // A median of 0 means none could be found, so the phrase is left out.
        if (installation.medianPerModule > 0)
            about.append(tr("median open-circuit voltage per module %1 V")
                             .arg(text.number(installation.medianPerModule, 2)));
        // For example: "12 strings tested; tested <dates>; median open-circuit voltage per module
        // 41.23 V."
        section.about = about.join(QLatin1String("; ")) + QLatin1Char('.');
        section.table.columns = columns;
        section.table.continued = tr("Installation %1 (continued)").arg(name);
        section.table.rows.reserve(installation.records.size());
        for (const int index : installation.records) {
            const TestReport::Record &record = records.at(index);
            QStringList cells;
            cells.reserve(columns.size());
            for (const Quantity quantity : shown) {
                // The record number comes from numberOf, so a record is numbered the same here as
                // in the findings table.
                cells.append(quantity == Quantity::RecordNumber
                                 ? numberOf(index)
                                 : text.field(report, record, quantity));
            }
            for (int extra = 0; extra < report.extraColumns().size(); ++extra)
                cells.append(report.extraText(record, extra));
            cells.append(report.verdictText(record));
            cells.append(ReportText::checks(record));
            section.table.rows.append(cells);
            section.table.fills.append(fillFor(record.status));
        }
        content.sections.append(section);
    }

    // Where the records come from and what was made of their columns.
    content.dataHeading = tr("Data and columns understood");
    for (const TestReport::Source &source : report.sources()) {
        QStringList lines = ReportText::understoodColumns(source);
        // At most eight notes from above and eight from below the file's table; blank ones are
        // removed before joining.
        QStringList notes = source.table.notesAbove(NotesShown);
        notes += source.table.notesBelow(NotesShown);
        notes.removeAll(QString());
        if (!notes.isEmpty())
            lines.append(tr("Notes in the file: %1").arg(notes.join(QLatin1String(" | "))));
        content.data.append({source.name, lines.join(QLatin1Char('\n'))});
    }

    content.signatureHeading = tr("Signature");
    content.signatureLabels = {tr("Inspector"), tr("Place and date"), tr("Signature")};
    // Only the inspector's line is pre-filled; the place and date line and the signature line stay
    // blank.
    content.signatureValues = {details.inspector};

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The PDF is written into memory and returned as bytes.
    QPdfWriter writer(&buffer);
    writer.setTitle(title());
    writer.setCreator(QStringLiteral("Raduz Lumadex"));
    // At 600 dpi, the mm() of ReportPages gives 600 / 25.4 ≈ 23.6 units per millimetre.
    writer.setResolution(Resolution);
    // No page margins: ReportPages lays out on the whole A4 sheet and keeps its own margins.
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));

    ReportPages::Measures measures;
    // The counting pass has no painter: it breaks the pages and measures every table into
    // measures, drawing nothing.
    ReportPages counting(&writer, nullptr, &measures);
    content.compose(counting);

    QPainter painter(&writer);
    // The drawing pass uses the same writer and measures, so its pages break where the counting
    // pass's did and its footers can show the counted total.
    ReportPages drawing(&writer, &painter, &measures);
    drawing.setPageNumbering(tr("page %1 of %2"), counting.pageCount());
    content.compose(drawing);
    // Ending the painter finishes the PDF in the buffer before its bytes are returned.
    painter.end();
    return buffer.data();
}
