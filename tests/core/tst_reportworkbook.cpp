// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportworkbook.h"
#include "testreport.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <clocale>
#include <cstdio>

// The report as an Excel workbook, read back from the XML inside its zip: numbers are numbers,
// dates are dates, readings beyond the range keep their sign in the display, the header row is
// bold, frozen and filtered, failed rows are red and rows to check amber, and the second sheet
// holds the summary and the findings.
class ReportWorkbookTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void records_data();
    void records();
    void header();
    void rowFills();
    void summarySheet();
    void severalFiles();
    void numbersUnderCommaLocale();

private:
    // Full path of unzip, looked up once in initTestCase and passed to Workbook::read by every
    // test that reads a workbook.
    QString unzip;
};

// One cell as the sheet's XML holds it, its style resolved.
struct Cell
{
    // The t attribute of the cell. Number cells may leave it out, and records() reads an empty
    // type as "n". cell() sets it to "missing" when the sheet has no such c element.
    QString type; // "s" for a shared string, "n" or empty for a number
    QString value;
    bool bold = false;
    QString fill;       // the fill's RGB, empty without one
    QString formatCode; // empty for General
    // The numFmtId of the cell's style, which identifies built-in formats that have no formatCode,
    // such as 14 for the short date.
    int formatId = 0;
};

// The parts of a workbook a test looks at.
class Workbook
{
public:
    // Writes the bytes to a temporary .xlsx, then extracts and parses the workbook, shared
    // strings, styles and every sheet. Returns false if writing failed or any extraction left an
    // error.
    bool read(const QString &unzip, const QByteArray &bytes);
    // The cell at a reference such as "G2" on sheet 1 or 2; type "missing" when absent.
    Cell cell(int sheet, const QString &reference) const;
    // A cell's shown text: the shared string, or the number as written.
    QString text(int sheet, const QString &reference) const;
    // The raw XML of a sheet, for tests that look for elements this class does not parse. It is
    // empty for an unknown sheet number.
    QByteArray part(int sheet) const { return sheets.value(sheet); }
    QStringList sheetNames;
    // The last failure: a file error, or the member and stderr of the last failed unzip. A later
    // failure overwrites an earlier one.
    QString error;

private:
    QByteArray extract(const QString &member);
    void readStyles(const QByteArray &xml);
    void readSheet(int sheet, const QByteArray &xml);

    // One cellXfs entry. Its members are the numFmtId and the positions in the font and fill
    // lists, as the sheet's s attribute selects them.
    struct Style
    {
        int formatId = 0;
        int font = 0;
        int fill = 0;
    };
    QString unzipProgram;
    QString path;
    // Lives as long as the Workbook, so path stays valid across the several extract calls that
    // read from it.
    QTemporaryDir dir;
    QStringList strings;
    QList<Style> styles;
    // One entry per font in document order, true when the font holds a b element. A style's font
    // number indexes it directly.
    QList<bool> boldFonts;
    // One entry per fill, holding its foreground RGB, or empty when the fill has no fgColor, such
    // as a fill without a pattern.
    QStringList fills;
    // Only the custom numFmt entries of styles.xml. Built-in ids therefore look up an empty code.
    QHash<int, QString> formatCodes;
    QHash<int, QByteArray> sheets;
    QHash<int, QHash<QString, QPair<QString, QString>>> values; // reference -> type, value
    // The s attribute of each cell per sheet. A cell without s gets 0, the workbook's first
    // cellXfs entry.
    QHash<int, QHash<QString, int>> cellStyles;
};

QByteArray Workbook::extract(const QString &member)
{
    QProcess process;
    // unzip -p writes the member's bytes to standard output without extracting anything to disk.
    process.start(unzipProgram, {QStringLiteral("-p"), path, member});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        // Failure yields an empty array, so the parsers below see no elements, and read() reports
        // the error.
        error = QStringLiteral("unzip %1: %2").arg(member, process.readAllStandardError());
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

bool Workbook::read(const QString &unzip, const QByteArray &bytes)
{
    unzipProgram = unzip;
    path = dir.filePath(QStringLiteral("report.xlsx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        error = file.errorString();
        return false;
    }
    file.close();

    // The sheet elements give the names in workbook order. The loop below assumes the n-th name's
    // XML is xl/worksheets/sheetn.xml.
    QXmlStreamReader names(extract(QStringLiteral("xl/workbook.xml")));
    while (!names.atEnd()) {
        names.readNext();
        if (names.isStartElement() && names.name() == QLatin1String("sheet"))
            sheetNames.append(names.attributes().value(QLatin1String("name")).toString());
    }

    // Each t element is appended in document order, so a shared-string cell's value is its index
    // into strings.
    QXmlStreamReader shared(extract(QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd()) {
        shared.readNext();
        if (shared.isStartElement() && shared.name() == QLatin1String("t"))
            strings.append(shared.readElementText());
    }
    readStyles(extract(QStringLiteral("xl/styles.xml")));
    for (int sheet = 1; sheet <= sheetNames.size(); ++sheet) {
        const QByteArray xml = extract(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet));
        sheets.insert(sheet, xml);
        readSheet(sheet, xml);
    }
    return error.isEmpty();
}

void Workbook::readStyles(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    // The most recent of the four container elements seen. It keeps b and fgColor elements, and xf
    // entries of cellStyleXfs, from being taken for the ones that count.
    QString section;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (name == QLatin1String("numFmt")) {
            formatCodes.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                               attributes.value(QLatin1String("formatCode")).toString());
        } else if (name == QLatin1String("fonts") || name == QLatin1String("fills") ||
                   name == QLatin1String("cellXfs") || name == QLatin1String("cellStyleXfs")) {
            section = name.toString();
        } else if (name == QLatin1String("font") && section == QLatin1String("fonts")) {
            // Fonts are appended in document order, so their index equals the fontId a cellXfs
            // entry uses. For fonts regular then bold, boldFonts is {false, true}, and fontId 1 is
            // bold.
            boldFonts.append(false);
        } else if (name == QLatin1String("b") && section == QLatin1String("fonts")) {
            // A b element belongs to the font opened just before it.
            boldFonts.last() = true;
        } else if (name == QLatin1String("fill")) {
            fills.append(QString());
        } else if (name == QLatin1String("fgColor") && section == QLatin1String("fills")) {
            // The rgb attribute holds alpha then red, green and blue, e.g. FFFFC7CE, which
            // rowFills expects on failed rows.
            fills.last() = attributes.value(QLatin1String("rgb")).toString();
        } else if (name == QLatin1String("xf") && section == QLatin1String("cellXfs")) {
            // Only cellXfs entries are collected, since the sheets' s attributes index that list.
            styles.append({attributes.value(QLatin1String("numFmtId")).toInt(),
                           attributes.value(QLatin1String("fontId")).toInt(),
                           attributes.value(QLatin1String("fillId")).toInt()});
        }
    }
}

void Workbook::readSheet(int sheet, const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QString reference;
    QString type;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("c")) {
            // The reference and type are kept after the c element opens, so the v element that
            // follows attaches its text to this cell.
            reference = reader.attributes().value(QLatin1String("r")).toString();
            type = reader.attributes().value(QLatin1String("t")).toString();
            cellStyles[sheet].insert(reference,
                                     reader.attributes().value(QLatin1String("s")).toInt());
            // Every c element is recorded, even one without a v. A styled empty cell therefore
            // still exists with an empty value.
            values[sheet].insert(reference, {type, QString()});
        } else if (reader.name() == QLatin1String("v")) {
            values[sheet][reference].second = reader.readElementText();
        }
    }
}

// Cells absent from the sheet are reported as "missing". Otherwise the style is resolved through
// the lists read from styles.xml, and out-of-range indices yield false or empty values.
Cell Workbook::cell(int sheet, const QString &reference) const
{
    Cell cell;
    if (!values.value(sheet).contains(reference)) {
        cell.type = QStringLiteral("missing");
        return cell;
    }
    const auto value = values.value(sheet).value(reference);
    cell.type = value.first;
    cell.value = value.second;
    const Style style = styles.value(cellStyles.value(sheet).value(reference));
    cell.bold = boldFonts.value(style.font);
    cell.fill = fills.value(style.fill);
    cell.formatId = style.formatId;
    cell.formatCode = formatCodes.value(style.formatId);
    return cell;
}

// A shared-string cell's value is an index into strings. Any other cell's value is returned as
// written in the XML.
QString Workbook::text(int sheet, const QString &reference) const
{
    const Cell found = cell(sheet, reference);
    if (found.type == QLatin1String("s"))
        return strings.value(found.value.toInt());
    return found.value;
}

static QByteArray sampleData()
{
    QFile file(QStringLiteral(LUMADEX_SOURCE_DIR "/tools/testersim/sample-results.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the sample: %s", qPrintable(file.errorString()));
    return file.readAll();
}

// Builds the report from the sources and writes it with the C locale. A failed write only logs a
// warning and returns empty bytes, which Workbook::read then rejects when unzip fails.
static QByteArray workbookOf(const QList<ReportSource> &sources, const ReportDetails &details = {})
{
    const TestReport report = TestReport::build(sources);
    QByteArray bytes;
    QString error;
    if (!ReportWorkbook::write(report, details, QLocale::c(), &bytes, &error))
        qWarning("workbook not written: %s", qPrintable(error));
    return bytes;
}

void ReportWorkbookTest::initTestCase()
{
    unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    QVERIFY2(!unzip.isEmpty(), "unzip (scripts/deps.sh) is needed");
}

void ReportWorkbookTest::records_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("formatCode");
    QTest::addColumn<int>("formatId");

    // A formatId of -1 leaves the id unchecked and compares only the format code, since ids of
    // custom formats are not fixed.
    const auto row = [](const char *name, const char *reference, const char *type,
                        const QString &value, const char *formatCode, int formatId) {
        QTest::newRow(name) << QString::fromUtf8(reference) << QString::fromUtf8(type) << value
                            << QString::fromUtf8(formatCode) << formatId;
    };
    // Record 1: 1,2024-04-08,09:29:25,HOF-NORD,WR1.S1,18,773.7,5.85,673.0,>999,1000,0.26,...
    // Excel's built-in formats have no code of their own: 14 is the short date, 21 the time.
    row("record number", "A2", "n", "1", "0", -1);
    // Dates are serial day numbers: 2024-01-01 is 45292, and 31 + 29 + 31 days later April 1 is
    // 45383, so 2024-04-08 is 45390.
    row("date: Excel's short date", "B2", "n", "45390", "", 14);
    // Times are fractions of a day: 09:29:25 is 34165 seconds, and 34165 / 86400 is
    // 0.39542824074074...
    row("time: Excel's time", "C2", "n", "0.39542824074074", "", 21);
    row("installation as text", "D2", "s", "HOF-NORD", "", 0);
    row("string as text", "E2", "s", "WR1.S1", "", 0);
    row("modules", "F2", "n", "18", "0", -1);
    row("Voc with its decimal", "G2", "n", "773.7", "0.0", -1);
    row("Isc with two decimals", "H2", "n", "5.85", "0.00", -1);
    // The reading 673.0 is stored as the number 673, and the 0.0 format shows its trailing zero
    // again.
    row("Riso+ keeps its trailing zero", "I2", "n", "673", "0.0", -1);
    // >999 is stored as 999 under the format ">"0, so it stays a number yet displays as >999.
    row(">999: the number, shown with its sign", "J2", "n", "999", "\">\"0", -1);
    row("test voltage", "K2", "n", "1000", "0", -1);
    row("Rpe", "L2", "n", "0.26", "0.00", -1);
    row("tester's verdict as text", "O2", "s", "PASS", "", 0);
    row("checks", "P2", "s", "OK", "", 0);
    row("result", "Q2", "s", "passed", "", 0);
    row("findings of a failed record", "R39", "s",
        "failed by the tester; insulation resistance minus to earth 0.61 MΩ is below the "
        "minimum of 1 MΩ for a test at 1000 V",
        "", 0);
    row("last record", "A198", "n", "197", "0", -1);
    // With a header row and 197 records, row 199 must have no cell at all.
    row("nothing below the records", "A199", "missing", "", "", 0);
}

void ReportWorkbookTest::records()
{
    QFETCH(QString, reference);
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QString, formatCode);
    QFETCH(int, formatId);

    Workbook workbook;
    QVERIFY2(workbook.read(unzip, workbookOf({{QStringLiteral("sample.txt"), sampleData()}})),
             qPrintable(workbook.error));

    const Cell cell = workbook.cell(1, reference);
    // Number cells may omit the t attribute, so an empty type is compared as "n".
    QCOMPARE(cell.type.isEmpty() ? QStringLiteral("n") : cell.type, type);
    if (type == QLatin1String("missing"))
        return;
    if (type == QLatin1String("s"))
        QCOMPARE(workbook.text(1, reference), value);
    else
        QCOMPARE(cell.value.left(value.size()), value);
    if (formatId >= 0)
        QCOMPARE(cell.formatId, formatId);
    QCOMPARE(cell.formatCode, formatCode);
}

void ReportWorkbookTest::header()
{
    Workbook workbook;
    QVERIFY2(workbook.read(unzip, workbookOf({{QStringLiteral("sample.txt"), sampleData()}})),
             qPrintable(workbook.error));
    QCOMPARE(workbook.sheetNames, (QStringList{"Records", "Summary"}));
    const QStringList titles = {"No",        "Date",    "Time",       "Installation", "String",
                                "Modules",   "Voc [V]", "Isc [A]",    "Riso+ [MΩ]",   "Riso− [MΩ]",
                                "Utest [V]", "Rpe [Ω]", "Irr [W/m²]", "Tcell [°C]",   "Tester",
                                "Checks",    "Result",  "Reasons"};
    for (int column = 0; column < titles.size(); ++column) {
        // Column letters come from adding the index to A, which covers the 18 columns A to R.
        const QString reference = QChar(u'A' + column) + QStringLiteral("1");
        QCOMPARE(workbook.text(1, reference), titles.at(column));
        QVERIFY(workbook.cell(1, reference).bold);
    }
    QVERIFY(!workbook.cell(1, QStringLiteral("A2")).bold);
    const QByteArray sheet = workbook.part(1);
    // The pane splits below row 1 and is frozen, so the header stays in view while scrolling.
    QVERIFY(sheet.contains(
        "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"));
    // The filter covers the header and the 197 records, from A1 down to R198.
    QVERIFY(sheet.contains("<autoFilter ref=\"A1:R198\"/>"));
    // Columns as wide as their texts: the reasons' wider than the date's, the date's wider
    // than the record number's.
    QHash<int, double> widths;
    // The backreference accepts only col elements whose min equals max, i.e. one width per column,
    // and exactly 18 are expected.
    const QRegularExpression column(
        QStringLiteral("<col min=\"(\\d+)\" max=\"\\1\" width=\"([0-9.]+)\""));
    for (auto it = column.globalMatch(QString::fromUtf8(sheet)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        widths.insert(match.captured(1).toInt(), match.captured(2).toDouble());
    }
    QCOMPARE(widths.size(), 18);
    QVERIFY(widths.value(2) > widths.value(1));
    QVERIFY(widths.value(18) > widths.value(2));
}

void ReportWorkbookTest::rowFills()
{
    // One failed, one to check (low insulation the tester passed), one incomplete, one passed.
    const QByteArray data("String,Voc,Isc,Riso,Utest,Result\n"
                          "S1,700,9,>999,1000,FAIL\n"
                          "S2,700,9,0.4,1000,PASS\n"
                          "S3,700,,>999,1000,PASS\n"
                          "S4,700,9,>999,1000,PASS\n");
    Workbook workbook;
    QVERIFY2(workbook.read(unzip, workbookOf({{QStringLiteral("fills.csv"), data}})),
             qPrintable(workbook.error));
    // Columns: String, Voc, Isc, Riso, Utest, Tester, Checks, Result, Reasons.
    for (const char *column : {"A", "B", "C", "D", "E", "F", "G", "H", "I"}) {
        // Rows 2 to 5 hold S1 to S4. The failed record is red, the one to check amber and the
        // incomplete one grey, across all nine columns, while the passed row has no fill.
        QCOMPARE(workbook.cell(1, QLatin1String(column) + QStringLiteral("2")).fill,
                 QStringLiteral("FFFFC7CE"));
        QCOMPARE(workbook.cell(1, QLatin1String(column) + QStringLiteral("3")).fill,
                 QStringLiteral("FFFFEB9C"));
        QCOMPARE(workbook.cell(1, QLatin1String(column) + QStringLiteral("4")).fill,
                 QStringLiteral("FFE7E6E6"));
        QCOMPARE(workbook.cell(1, QLatin1String(column) + QStringLiteral("5")).fill, QString());
    }
    // The empty Isc of the incomplete record is there, filled.
    QCOMPARE(workbook.cell(1, QStringLiteral("C4")).type, QString());
    // S2 has 0.4 for insulation but PASS from the tester, so its result is "to check".
    QCOMPARE(workbook.text(1, QStringLiteral("H3")), QStringLiteral("to check"));
    QCOMPARE(workbook.text(1, QStringLiteral("B2")), QStringLiteral("700"));
}

void ReportWorkbookTest::summarySheet()
{
    ReportDetails details;
    details.client = QStringLiteral("Familie Berger");
    details.inspector = QStringLiteral("A. Prüfer");
    Workbook workbook;
    QVERIFY2(
        workbook.read(unzip, workbookOf({{QStringLiteral("sample.txt"), sampleData()}}, details)),
        qPrintable(workbook.error));
    QString all;
    // Sheet 2's first 60 rows are joined with | between columns A to F, one line per row. Empty
    // cells leave adjacent bars, and rows that end in \n fill exactly six columns.
    for (int row = 1; row <= 60; ++row) {
        QStringList cells;
        for (const char column : QByteArray("ABCDEF"))
            cells.append(workbook.text(2, QLatin1Char(column) + QString::number(row)));
        all += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    QVERIFY2(all.contains(QStringLiteral("Client|Familie Berger|")), qPrintable(all));
    QVERIFY(all.contains(QStringLiteral("Inspector|A. Prüfer|")));
    // The client and inspector come from the details, which carry no instrument here, so the
    // instrument and serial number shown are read from the tester's data.
    QVERIFY(all.contains(QStringLiteral("Instrument|PV INSTALLATION TESTER|")));
    QVERIFY(all.contains(QStringLiteral("Serial number|20417733|")));
    QVERIFY(all.contains(QStringLiteral("Test dates|2024-04-08 to 2024-05-19|")));
    QVERIFY(all.contains(QStringLiteral("HOF-NORD|25|25|0|0|0\n")));
    QVERIFY(all.contains(QStringLiteral("KLAERWERK|25|22|3|0|0\n")));
    QVERIFY(all.contains(QStringLiteral("All installations|197|186|11|0|0\n")));
    QVERIFY(all.contains(QStringLiteral("38|SCHEUNE-2|WR2.S6|failed|failed by the tester; "
                                        "insulation resistance minus to earth 0.61 MΩ")));
    // Record 190 has no further reason, so its text ends right after "failed by the tester".
    QVERIFY(all.contains(QStringLiteral("190|KLAERWERK|WR3.S2|failed|failed by the tester|")));
}

// Records of several files: a column names the file of each.
void ReportWorkbookTest::severalFiles()
{
    const QByteArray first("String,Voc\nS1,400\nS2,401\n");
    const QByteArray second("String,Voc,Operator\nS3,402,AB\nS4,403,CD\n");
    Workbook workbook;
    QVERIFY2(workbook.read(unzip, workbookOf({{QStringLiteral("day1.csv"), first},
                                              {QStringLiteral("day2.csv"), second}})),
             qPrintable(workbook.error));
    // File comes first, then the union of both files' columns. Operator, which only the second
    // file has, ends up in column D.
    QCOMPARE(workbook.text(1, QStringLiteral("A1")), QStringLiteral("File"));
    QCOMPARE(workbook.text(1, QStringLiteral("D1")), QStringLiteral("Operator"));
    QCOMPARE(workbook.text(1, QStringLiteral("A2")), QStringLiteral("day1.csv"));
    QCOMPARE(workbook.text(1, QStringLiteral("A5")), QStringLiteral("day2.csv"));
    QCOMPARE(workbook.text(1, QStringLiteral("C5")), QStringLiteral("403"));
    QCOMPARE(workbook.text(1, QStringLiteral("D5")), QStringLiteral("CD"));
    // Rows of the file without an Operator column have no cell there, rather than an empty one.
    QCOMPARE(workbook.cell(1, QStringLiteral("D2")).type, QStringLiteral("missing"));
}

// The C library's number formatting that the workbook's writer uses follows LC_NUMERIC, which
// the toolkit takes from the user's environment: under a locale with a decimal comma the sheet
// XML must still hold points. The machine need have no such locale installed: one that only
// defines the numbers is compiled into a temporary folder for this test.
void ReportWorkbookTest::numbersUnderCommaLocale()
{
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty())
        QSKIP("localedef is not available to make a locale with a decimal comma");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile source(folder.filePath(QStringLiteral("comma.src")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    // The source defines only the numeric category: a decimal comma and a point between thousands.
    source.write("LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\n"
                 "END LC_NUMERIC\n");
    source.close();
    // Warns of the categories the source leaves out, and exits 1 for that alone.
    QProcess::execute(localedef, {QStringLiteral("-c"), QStringLiteral("-f"),
                                  QStringLiteral("ANSI_X3.4-1968"), QStringLiteral("-i"),
                                  source.fileName(), folder.filePath(QStringLiteral("comma"))});

    const QByteArray oldLocPath = qgetenv("LOCPATH");
    // Copied into a QByteArray because the string setlocale returns can be overwritten by the next
    // setlocale call.
    const QByteArray oldNumeric = std::setlocale(LC_NUMERIC, nullptr);
    // LOCPATH points the C library's locale lookup at the temporary folder, where localedef
    // compiled the locale named comma.
    qputenv("LOCPATH", QFile::encodeName(folder.path()));
    const bool commaSet = std::setlocale(LC_NUMERIC, "comma") != nullptr;
    char printed[16] = {};
    // Probes whether the locale really took effect: under it, 400.5 prints as 400,5.
    std::snprintf(printed, sizeof printed, "%.16G", 400.5);
    const QByteArray bytes = workbookOf(
        {{QStringLiteral("decimals.csv"), QByteArray("String,Voc,Isc\nS1,400.5,8.25\n")}});
    // Read before restoring, so the test can check that the writer left the process's numeric
    // locale as it found it.
    const QByteArray afterwards = std::setlocale(LC_NUMERIC, nullptr);
    // Restores the locale and LOCPATH before any skip or check can return, so later tests run
    // under the original settings.
    std::setlocale(LC_NUMERIC, oldNumeric.constData());
    if (oldLocPath.isNull())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", oldLocPath);
    // The checks only mean something if printf really wrote a decimal comma; otherwise the test is
    // skipped instead of failing.
    if (!commaSet || qstrcmp(printed, "400,5") != 0)
        QSKIP("No locale with a decimal comma could be made on this machine");

    QCOMPARE(afterwards, QByteArray("comma"));
    Workbook workbook;
    QVERIFY2(workbook.read(unzip, bytes), qPrintable(workbook.error));
    QVERIFY2(workbook.part(1).contains("<v>400.5</v>"), workbook.part(1).constData());
    QVERIFY2(workbook.part(1).contains("<v>8.25</v>"), workbook.part(1).constData());
    // Both the values and the rest of the sheet's XML must be free of the comma form.
    QVERIFY2(!workbook.part(1).contains("400,5"), workbook.part(1).constData());
}

QTEST_GUILESS_MAIN(ReportWorkbookTest)
#include "tst_reportworkbook.moc"
