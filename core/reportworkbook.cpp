// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportworkbook.h"

#include "reporttext.h"
#include "tablenumber.h"
#include "testreport.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTime>

#include <xlsxwriter.h>

#include <clocale>
#include <string>

namespace {

// The background of a cell by the record's status. The four values fit in the two low bits that
// Formats::key keeps for them.
enum class Fill : quint8 { None, Failed, ToCheck, Incomplete };

// Excel's own light red and amber for bad and neutral cells, and a light grey.
constexpr lxw_color_t FailedColour = 0xFFC7CE;
constexpr lxw_color_t ToCheckColour = 0xFFEB9C;
constexpr lxw_color_t IncompleteColour = 0xE7E6E6;
// The background of the header rows made by Formats::header.
constexpr lxw_color_t HeaderColour = 0xDDE3EA;

// Excel's built-in short date and time, which it shows in the reader's own convention.
constexpr uint8_t ShortDateFormat = 14;
constexpr uint8_t TimeFormat = 21;

// Excel's limit for a cell's text.
constexpr qsizetype LongestText = 32767;
// Column widths in characters of the default font.
constexpr int NarrowestColumn = 6;
// applyWidths clamps each column's widest text, plus two, into this range.
constexpr int WidestColumn = 60;

// Passed and Unjudged records get no fill. Both are listed so that the switch names every status.
Fill fillFor(TestReport::Status status)
{
    switch (status) {
    case TestReport::Status::Failed:
        return Fill::Failed;
    case TestReport::Status::ToCheck:
        return Fill::ToCheck;
    case TestReport::Status::Incomplete:
        return Fill::Incomplete;
    case TestReport::Status::Passed:
    case TestReport::Status::Unjudged:
        break;
    }
    return Fill::None;
}

// The formats of the workbook, each made once: libxlsxwriter keeps every format it is given.
class Formats
{
public:
    // Holds only the workbook's pointer; the workbook owns the formats it makes.
    explicit Formats(lxw_workbook *workbook) : workbook(workbook) {}

    lxw_format *text(Fill fill)
    {
        // Only the fill, with no other styling, under shape 0. Unfilled text cells normally get no
        // format at all.
        return made(key(0, fill), fill, [](lxw_format *) {});
    }
    lxw_format *bold(Fill fill)
    {
        return made(key(1, fill), fill, [](lxw_format *format) { format_set_bold(format); });
    }
    // Header and title are always unfilled, so each has a single cached format.
    lxw_format *header()
    {
        return made(key(2, Fill::None), Fill::None, [](lxw_format *format) {
            format_set_bold(format);
            format_set_bg_color(format, HeaderColour);
            format_set_bottom(format, LXW_BORDER_THIN);
        });
    }
    lxw_format *title()
    {
        return made(key(3, Fill::None), Fill::None, [](lxw_format *format) {
            format_set_bold(format);
            format_set_font_size(format, 14);
        });
    }
    lxw_format *date(Fill fill)
    {
        return made(key(4, fill), fill, [](lxw_format *format) {
            format_set_num_format_index(format, ShortDateFormat);
        });
    }
    lxw_format *time(Fill fill)
    {
        return made(key(5, fill), fill,
                    [](lxw_format *format) { format_set_num_format_index(format, TimeFormat); });
    }
    // The decimals as measured; a reading beyond the range keeps its sign in the display
    // (">999") while the cell holds the number.
    lxw_format *number(Fill fill, int decimals, Measurement::Bound bound)
    {
        // Decimals are clamped to 0..10. Each decimal count takes a step of 4 in the shape,
        // leaving room for bound values 0 to 3. Base 16 keeps these shapes clear of the fixed
        // shapes 0 to 5: for example, 2 decimals with a bound value of 1 gives shape 25.
        decimals = qBound(0, decimals, 10);
        const quint32 shape = quint32(16 + decimals * 4 + int(bound));
        return made(key(shape, fill), fill, [&](lxw_format *format) {
            // 2 decimals give the code "0.00". A bound prefixes a quoted literal, so an Above
            // value of 999 with 0 decimals displays ">999" while the cell holds 999.
            QByteArray code = decimals > 0 ? "0." + QByteArray(decimals, '0') : "0";
            if (bound == Measurement::Bound::Above)
                code.prepend("\">\"");
            else if (bound == Measurement::Bound::Below)
                code.prepend("\"<\"");
            format_set_num_format(format, code.constData());
        });
    }

private:
    // The shape moves up two bits and the fill takes the low two. Text with the ToCheck fill is
    // key 2, and the header is key 8.
    static quint32 key(quint32 shape, Fill fill) { return shape << 2 | quint32(fill); }

    template <typename Shape> lxw_format *made(quint32 key, Fill fill, Shape shape)
    {
        // The cache returns the same format for equal keys, so each distinct look is added to the
        // workbook once.
        const auto found = cache.constFind(key);
        if (found != cache.constEnd())
            return *found;
        lxw_format *format = workbook_add_format(workbook);
        // The fill is applied before the shape callback, so a shape could still override the
        // background.
        switch (fill) {
        case Fill::Failed:
            format_set_bg_color(format, FailedColour);
            break;
        case Fill::ToCheck:
            format_set_bg_color(format, ToCheckColour);
            break;
        case Fill::Incomplete:
            format_set_bg_color(format, IncompleteColour);
            break;
        case Fill::None:
            break;
        }
        shape(format);
        cache.insert(key, format);
        return format;
    }

    lxw_workbook *workbook;
    QHash<quint32, lxw_format *> cache;
};

// Writes the cells of one sheet, keeps the first error, and widens each column to its widest
// text.
class Sheet
{
public:
    // Both sheets share one Formats, so a format made while writing one sheet is reused by the
    // other.
    Sheet(lxw_worksheet *sheet, Formats &formats) : sheet(sheet), formats(formats) {}

    void text(int row, int column, const QString &value, lxw_format *format)
    {
        // An empty value writes no string. blank() writes a cell only when a format is given, so
        // an empty cell in a filled row still shows the fill.
        if (value.isEmpty()) {
            blank(row, column, format);
            return;
        }
        // The text is cut to Excel's cell limit before encoding; left() counts UTF-16 units.
        const QByteArray utf8 = value.left(LongestText).toUtf8();
        note(worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(),
                                    format));
        fit(column, int(value.size()));
    }
    // The caller passes the shown length, because the width depends on the format's decimals and
    // sign, not on the double itself.
    void number(int row, int column, double value, lxw_format *format, int shownLength)
    {
        note(worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), value, format));
        fit(column, shownLength);
    }
    void dateTime(int row, int column, const lxw_datetime &value, lxw_format *format, int length)
    {
        // worksheet_write_datetime takes a non-const pointer, so a local copy is passed.
        lxw_datetime copy = value;
        note(worksheet_write_datetime(sheet, lxw_row_t(row), lxw_col_t(column), &copy, format));
        fit(column, length);
    }
    // A filled row is filled across its empty cells too.
    void blank(int row, int column, lxw_format *format)
    {
        if (format)
            note(worksheet_write_blank(sheet, lxw_row_t(row), lxw_col_t(column), format));
    }
    void fit(int column, int length)
    {
        // Widths grow on demand, and new columns start at 0. fit(column, 0) therefore registers a
        // column without widening it.
        if (widths.size() <= column)
            widths.resize(column + 1, 0);
        widths[column] = qMax(widths.at(column), length);
    }
    void applyWidths()
    {
        for (int column = 0; column < widths.size(); ++column) {
            // Two characters of padding, then the clamp: a longest text of 3 characters gives 5
            // and is raised to 6; one of 80 characters is held at 60.
            const double width = qBound(NarrowestColumn, widths.at(column) + 2, WidestColumn);
            note(worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr));
        }
    }
    lxw_error error() const { return firstError; }

    lxw_worksheet *sheet;
    Formats &formats;

private:
    void note(lxw_error error)
    {
        // Only the first error is kept. Later writes still run, and their errors are dropped.
        if (firstError == LXW_NO_ERROR)
            firstError = error;
    }

    QList<int> widths;
    lxw_error firstError = LXW_NO_ERROR;
};

QByteArray sheetName(const QString &name)
{
    QString safe = name;
    // Removes the characters Excel refuses in sheet names, then truncates to LXW_SHEETNAME_MAX
    // characters before encoding to UTF-8.
    for (const QChar c : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        safe.remove(c);
    return safe.left(LXW_SHEETNAME_MAX).toUtf8();
}

// The record's field in its best cell: a number, a date, a time, or the text as it stands.
void writeField(Sheet &sheet, int row, int column, const TestReport &report,
                const TestReport::Record &record, Quantity quantity, Fill fill)
{
    Formats &formats = sheet.formats;
    const QString text = report.text(record, quantity);
    // Tried in order: a numeric measurement, a valid date, a time of day, a record number that
    // parses as a number. Anything else, including non-numeric readings and unreadable times,
    // falls through to text.
    if (Quantities::isMeasured(quantity)) {
        const Measurement &value = record.values.at(std::size_t(quantity));
        if (value.numeric) {
            // The length is the C-locale digits with the measured decimals, plus one for a ">" or
            // "<". An Above reading of 999 with 0 decimals gives 3 + 1 = 4.
            const int length = int(QString::number(value.value, 'f', value.decimals).size()) +
                               (value.bound == Measurement::Bound::Exact ? 0 : 1);
            sheet.number(row, column, value.value,
                         formats.number(fill, value.decimals, value.bound), length);
            return;
        }
    } else if (quantity == Quantity::Date && record.date.isValid()) {
        // The time part is zero, so the cell holds the date at midnight. The width of 10 fits a
        // date with a four-digit year.
        const lxw_datetime date = {
            record.date.year(), record.date.month(), record.date.day(), 0, 0, 0};
        sheet.dateTime(row, column, date, formats.date(fill), 10);
        return;
    } else if (quantity == Quantity::Time) {
        // "H:mm:ss" accepts a one- or two-digit hour, such as "9:05:30". "H:mm" then takes times
        // without seconds, such as "14:20", with seconds at 0.
        QTime time = QTime::fromString(text, QStringLiteral("H:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(text, QStringLiteral("H:mm"));
        if (time.isValid()) {
            // A date of zero makes a time of day alone.
            const lxw_datetime value = {0, 0, 0, time.hour(), time.minute(), double(time.second())};
            sheet.dateTime(row, column, value, formats.time(fill), 8);
            return;
        }
    } else if (quantity == Quantity::RecordNumber) {
        double number = 0;
        // A record number that parses is written as a number shown without decimals, so it sorts
        // and filters as a number. Its width comes from the text as written.
        if (TableNumber::parse(text.toUtf8(), false, &number)) {
            sheet.number(row, column, number, formats.number(fill, 0, Measurement::Bound::Exact),
                         int(text.size()));
            return;
        }
    }
    sheet.text(row, column, text, fill == Fill::None ? nullptr : formats.text(fill));
}

void writeRecords(Sheet &sheet, const TestReport &report, const ReportText &words)
{
    Formats &formats = sheet.formats;
    // The File column appears only when the records come from more than one source.
    const bool severalSources = report.sources().size() > 1;
    QStringList headers;
    if (severalSources)
        headers.append(ReportWorkbook::tr("File"));
    for (const Quantity quantity : report.quantities())
        headers.append(ReportText::columnTitle(quantity));
    // The headers follow the same order as the cells written per row below: file, quantities,
    // extra columns, then the four fixed columns. Any change must keep both in step.
    headers += report.extraColumns();
    headers += {ReportWorkbook::tr("Tester"), ReportWorkbook::tr("Checks"),
                ReportWorkbook::tr("Result"), ReportWorkbook::tr("Reasons")};
    for (int column = 0; column < headers.size(); ++column)
        sheet.text(0, column, headers.at(column), formats.header());

    const QList<TestReport::Record> &records = report.records();
    for (int index = 0; index < records.size(); ++index) {
        const TestReport::Record &record = records.at(index);
        // Row 0 holds the headers, so record i goes to row i + 1.
        const int row = index + 1;
        const Fill fill = fillFor(record.status);
        // One text format per row is shared by all that row's text cells. It is null for an
        // unfilled row.
        lxw_format *text = fill == Fill::None ? nullptr : formats.text(fill);
        int column = 0;
        if (severalSources)
            sheet.text(row, column++, report.sources().at(record.source).name, text);
        for (const Quantity quantity : report.quantities())
            writeField(sheet, row, column++, report, record, quantity, fill);
        for (int extra = 0; extra < report.extraColumns().size(); ++extra)
            sheet.text(row, column++, report.extraText(record, extra), text);
        sheet.text(row, column++, report.verdictText(record), text);
        sheet.text(row, column++, ReportText::checks(record), text);
        sheet.text(row, column++, ReportText::status(record.status), text);
        sheet.text(row, column++, words.reasons(record), text);
    }

    const int lastColumn = int(headers.size()) - 1;
    // The header row is frozen. The autofilter spans from the header down to the last record's
    // row, which is records.size() because records start at row 1.
    worksheet_freeze_panes(sheet.sheet, 1, 0);
    worksheet_autofilter(sheet.sheet, 0, 0, lxw_row_t(records.size()), lxw_col_t(lastColumn));
    // Widths are applied only after every cell is written, so they cover the widest cell in each
    // column.
    sheet.applyWidths();
}

void writeSummary(Sheet &sheet, const TestReport &report, const ReportDetails &details,
                  const ReportText &words)
{
    Formats &formats = sheet.formats;
    int row = 0;
    sheet.text(row, 0, ReportWorkbook::tr("PV commissioning test report"), formats.title());
    // The title spans the sheet; its width is no column's.
    sheet.fit(0, 0);
    row += 2;

    // Without a report date the day of writing is used. Serial number and instrument fall back to
    // what the data gives when the details leave them empty.
    const QDate reportDate =
        details.reportDate.isValid() ? details.reportDate : QDate::currentDate();
    const QString serial =
        details.serialNumber.isEmpty() ? report.serialNumber() : details.serialNumber;
    QStringList sources;
    for (const TestReport::Source &source : report.sources())
        sources.append(source.name);
    const QList<QPair<QString, QString>> detailRows = {
        {ReportWorkbook::tr("Client"), details.client},
        {ReportWorkbook::tr("Site address"), details.siteAddress},
        {ReportWorkbook::tr("Installer"), details.installer},
        {ReportWorkbook::tr("Inspector"), details.inspector},
        {ReportWorkbook::tr("Instrument"),
         details.instrument.isEmpty() ? report.instrument() : details.instrument},
        {ReportWorkbook::tr("Serial number"), serial},
        {ReportWorkbook::tr("Test dates"), words.dateRange(report.firstDate(), report.lastDate())},
        {ReportWorkbook::tr("Report date"), words.date(reportDate)},
        {ReportWorkbook::tr("Data"), sources.join(QLatin1String(", "))},
        {ReportWorkbook::tr("Remarks"), details.remarks},
    };
    // The label goes in bold in column 0 and the value plainly in column 1, one row per detail,
    // including empty ones.
    for (const auto &detail : detailRows) {
        sheet.text(row, 0, detail.first, formats.bold(Fill::None));
        sheet.text(row, 1, detail.second, nullptr);
        ++row;
    }
    ++row;

    const QStringList summaryHeaders = {ReportWorkbook::tr("Installation"),
                                        ReportWorkbook::tr("Strings tested"),
                                        ReportWorkbook::tr("Passed by the tester"),
                                        ReportWorkbook::tr("Failed by the tester"),
                                        ReportWorkbook::tr("To check"),
                                        ReportWorkbook::tr("Incomplete")};
    for (int column = 0; column < summaryHeaders.size(); ++column)
        sheet.text(row, column, summaryHeaders.at(column), formats.header());
    ++row;
    // The lambda writes at the captured row and advances it. A total row is bold throughout; other
    // rows' counts use the integer number format.
    const auto tallyRow = [&](const QString &name, const TestReport::Tally &tally, bool total) {
        lxw_format *text = total ? formats.bold(Fill::None) : nullptr;
        lxw_format *count = total ? formats.bold(Fill::None)
                                  : formats.number(Fill::None, 0, Measurement::Bound::Exact);
        sheet.text(row, 0, name, text);
        const int counts[] = {tally.tested, tally.passed, tally.failed, tally.toCheck,
                              tally.incomplete};
        for (int i = 0; i < 5; ++i)
            sheet.number(row, i + 1, counts[i], count, int(QString::number(counts[i]).size()));
        ++row;
    };
    for (const TestReport::Installation &installation : report.installations())
        tallyRow(ReportText::installationName(installation.name), installation.tally, false);
    // A total row is added only when there is more than one installation, since one installation's
    // row already is the total.
    if (report.installations().size() > 1)
        tallyRow(ReportWorkbook::tr("All installations"), report.total(), true);
    ++row;

    // Long texts run on across the empty cells beside them; they widen no column.
    for (const QString &paragraph : words.checksDescription(report)) {
        sheet.text(row++, 0, paragraph, nullptr);
        sheet.fit(0, 0);
    }
    ++row;

    sheet.text(row++, 0, ReportWorkbook::tr("Findings"), formats.bold(Fill::None));
    const QStringList findingHeaders = {
        Quantities::title(Quantity::RecordNumber), ReportWorkbook::tr("Installation"),
        Quantities::title(Quantity::String), ReportWorkbook::tr("Result"),
        ReportWorkbook::tr("Reasons")};
    for (int column = 0; column < findingHeaders.size(); ++column)
        sheet.text(row, column, findingHeaders.at(column), formats.header());
    ++row;
    const QList<TestReport::Record> &records = report.records();
    // installationOf maps each record's index to its installation's name. A record in no
    // installation keeps an empty string and gets a blank cell.
    QList<QString> installationOf(records.size());
    for (const TestReport::Installation &installation : report.installations()) {
        for (const int index : installation.records)
            installationOf[index] = ReportText::installationName(installation.name);
    }
    for (int index = 0; index < records.size(); ++index) {
        const TestReport::Record &record = records.at(index);
        // Only records with findings are listed.
        if (record.findings.isEmpty())
            continue;
        const Fill fill = fillFor(record.status);
        lxw_format *text = fill == Fill::None ? nullptr : formats.text(fill);
        // The record number goes through writeField, so it becomes a number cell as on the Records
        // sheet.
        writeField(sheet, row, 0, report, record, Quantity::RecordNumber, fill);
        sheet.text(row, 1, installationOf.at(index), text);
        sheet.text(row, 2, report.text(record, Quantity::String), text);
        sheet.text(row, 3, ReportText::status(record.status), text);
        sheet.text(row, 4, words.reasons(record), text);
        ++row;
    }
    sheet.applyWidths();
}

// Holds LC_NUMERIC at "C" while it lives, and puts the program's own back afterwards.
class CNumericLocale
{
public:
    CNumericLocale()
    {
        // A null argument only queries the current setting; its name is copied, because a later
        // setlocale call may overwrite that string.
        if (const char *current = std::setlocale(LC_NUMERIC, nullptr))
            saved = current;
        std::setlocale(LC_NUMERIC, "C");
    }
    ~CNumericLocale()
    {
        // The saved setting is restored only if one was read.
        if (!saved.empty())
            std::setlocale(LC_NUMERIC, saved.c_str());
    }
    // Not copyable, so the restore runs once, when the single guard goes out of scope.
    CNumericLocale(const CNumericLocale &) = delete;
    CNumericLocale &operator=(const CNumericLocale &) = delete;

private:
    std::string saved;
};

} // namespace

// The flow is: point decimals for the whole call, a workbook written to a temporary file, both
// sheets filled, the workbook closed, and the file read back into memory. The temporary folder is
// removed when it goes out of scope.
bool ReportWorkbook::write(const TestReport &report, const ReportDetails &details,
                           const QLocale &locale, QByteArray *workbook, QString *errorString)
{
    // libxlsxwriter prints numbers into the sheet XML with the C library's printf, which
    // follows LC_NUMERIC; the toolkit sets every category from the user's environment at
    // start, so under a German locale the XML would get decimal commas ("1,5") and Excel would
    // call the file corrupt. The file format wants a point whatever the reader's language.
    const CNumericLocale pointDecimals;

    // libxlsxwriter writes to a file; the bytes go through the program's own safe writing.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        *errorString = tr("Could not make a temporary folder: %1").arg(folder.errorString());
        return false;
    }
    const QString path = folder.filePath(QStringLiteral("report.xlsx"));
    // The paths are put in the local file-name encoding for the C library. temporaryFolder is not
    // const, because options.tmpdir takes a char pointer.
    const QByteArray encodedPath = QFile::encodeName(path);
    QByteArray temporaryFolder = QFile::encodeName(folder.path());
    // The options are zero-initialised. constant_memory is off, so cells need not be written
    // strictly row by row. libxlsxwriter's own temporary files go into the same folder.
    lxw_workbook_options options = {};
    options.constant_memory = LXW_FALSE;
    options.tmpdir = temporaryFolder.data();
    options.use_zip64 = LXW_FALSE;
    lxw_workbook *book = workbook_new_opt(encodedPath.constData(), &options);
    if (!book) {
        *errorString = tr("Could not start the workbook.");
        return false;
    }

    const ReportText words(locale);
    QByteArray title = tr("PV commissioning test report").toUtf8();
    QByteArray creator = QByteArrayLiteral("Raduz Lumadex");
    // The properties only point into title and creator, which stay alive until the workbook is
    // closed.
    lxw_doc_properties properties = {};
    properties.title = title.data();
    properties.comments = creator.data();
    workbook_set_properties(book, &properties);

    Formats formats(book);
    const QByteArray recordsName = sheetName(tr("Records"));
    const QByteArray summaryName = sheetName(tr("Summary"));
    // Records is added first, so it is the first sheet of the workbook.
    Sheet records(workbook_add_worksheet(book, recordsName.constData()), formats);
    Sheet summary(workbook_add_worksheet(book, summaryName.constData()), formats);
    writeRecords(records, report, words);
    writeSummary(summary, report, details, words);

    // The first error from the Records sheet takes precedence, then the Summary's. The workbook is
    // closed in any case, and a closing error is reported only when no earlier one occurred.
    lxw_error error = records.error() != LXW_NO_ERROR ? records.error() : summary.error();
    const lxw_error closed = workbook_close(book);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR) {
        *errorString = QString::fromUtf8(lxw_strerror(error));
        return false;
    }

    // The file is read after workbook_close, when libxlsxwriter has finished writing it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *errorString = file.errorString();
        return false;
    }
    *workbook = file.readAll();
    return true;
}
