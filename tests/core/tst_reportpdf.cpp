// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportpdf.h"
#include "testreport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// The report as a PDF, read back as text the way pdftotext (poppler-utils) extracts it: the
// details, the summary counts, the findings, every record's string, the page footers, and the
// table header repeated on every page a long table runs over.
class ReportPdfTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sample_data();
    void sample();
    void longTable();
    void nothingUnderstood();

private:
    // Full path of pdftotext. initTestCase looks it up once, and each test that renders a PDF
    // hands it to pagesOf.
    QString pdftotext;
};

// Reads the tester simulator's sample results from the source tree. If the file is missing, qFatal
// stops the whole run instead of failing a single test.
static QByteArray sampleData()
{
    QFile file(QStringLiteral(LUMADEX_SOURCE_DIR "/tools/testersim/sample-results.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the sample: %s", qPrintable(file.errorString()));
    return file.readAll();
}

// The sample's header lines, its records again and again up to count, its end line.
static QByteArray sampleShaped(int count)
{
    // A file ending in a newline splits into an empty last element. Dropping it makes constLast
    // the end line rather than an empty string.
    QList<QByteArray> lines = sampleData().split('\n');
    if (lines.constLast().isEmpty())
        lines.removeLast();
    QByteArray data;
    for (int i = 0; i < 3; ++i)
        data += lines.at(i) + '\n';
    const QList<QByteArray> records = lines.mid(3, lines.size() - 4);
    // Records repeat by index modulo their count, so count may exceed the sample. With 197
    // records, output record i = 197 is the first sample record again.
    for (int i = 0; i < count; ++i)
        data += records.at(i % records.size()) + '\n';
    return data + lines.constLast() + '\n';
}

// The pages' text, laid out as on the page.
static QStringList pagesOf(const QString &pdftotext, const QByteArray &pdf)
{
    // The folder and the PDF in it are removed when the function returns, which is after pdftotext
    // has finished reading the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QFile file(path);
    // A failed open or a short write gives an empty page list rather than stopping the test.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess process;
    // -layout keeps each table row on one text line with its columns spaced apart, and the row
    // patterns below rely on that. "-" sends the text to standard output, which is read back as
    // UTF-8 to match -enc.
    process.start(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-enc"),
                              QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // A run over 60 seconds or a nonzero exit code also gives an empty list.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too.
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

static bool hasLine(const QString &text, const QString &pattern)
{
    // The pattern must fill a whole line: it is anchored between a newline or the text's start and
    // a newline or its end. Callers pass regular-expression syntax, so literal text must be
    // escaped first. Because . does not cross newlines, a trailing .* stays on the matched line.
    return QRegularExpression(QStringLiteral("(^|\\n)") + pattern + QStringLiteral("(\\n|$)"))
        .match(text)
        .hasMatch();
}

// Installs one language's translations for as long as the object lives. The destructor removes
// them again, so the next test starts without them.
class Catalogue
{
public:
    explicit Catalogue(const QString &language)
    {
        // loaded is false when the compiled catalogue for the language is not in the build tree,
        // and every test checks it before going on.
        loaded = translator.load(
            QStringLiteral(LUMADEX_BINARY_DIR "/bin/Translations/raduzlumadex_%1.qm")
                .arg(language));
        if (loaded)
            QCoreApplication::installTranslator(&translator);
    }
    ~Catalogue() { QCoreApplication::removeTranslator(&translator); }
    bool loaded = false;

private:
    QTranslator translator;
};

void ReportPdfTest::initTestCase()
{
    pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils, scripts/deps.sh) is needed");
}

// One row per language: the texts as that language writes them, plus one sample reading in the
// language's number convention. The same reading in the other convention must appear nowhere.
void ReportPdfTest::sample_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("pageFooter");
    QTest::addColumn<QString>("reportDate");
    QTest::addColumn<QString>("totalRow");
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("finding");
    QTest::addColumn<QString>("measurement");
    QTest::addColumn<QString>("otherConvention");

    QTest::newRow("English")
        << "en"
        << "PV commissioning test report"
        << "page %1 of %2"
        << "2024-05-20"
        << "All installations"
        << "PV tester 3000, serial number 20417733, firmware 2.14"
        << "failed by the tester; insulation resistance minus to earth 0.61 MΩ is below the "
           "minimum of 1 MΩ for a test at 1000 V"
        << "773.7"
        << "773,7";
    QTest::newRow("German")
        << "de"
        << "Prüfprotokoll PV-Anlage"
        << "Seite %1 von %2"
        << "20.05.2024"
        << "Alle Anlagen"
        << "PV tester 3000, Seriennummer 20417733, Firmware 2.14"
        << "vom Prüfgerät nicht bestanden; Isolationswiderstand Minus gegen Erde 0,61 MΩ liegt "
           "unter dem Mindestwert von 1 MΩ für eine Prüfung mit 1000 V"
        << "773,7"
        << "773.7";
}

void ReportPdfTest::sample()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, pageFooter);
    QFETCH(QString, reportDate);
    QFETCH(QString, totalRow);
    QFETCH(QString, instrument);
    QFETCH(QString, finding);
    QFETCH(QString, measurement);
    QFETCH(QString, otherConvention);

    const Catalogue catalogue(language);
    QVERIFY(catalogue.loaded);
    const TestReport report = TestReport::build({{QStringLiteral("sample.txt"), sampleData()}});
    ReportDetails details;
    details.client = QStringLiteral("Familie Berger");
    details.siteAddress = QStringLiteral("Hofweg 3, 12345 Dorf");
    details.installer = QStringLiteral("Sonnenbau GmbH");
    details.inspector = QStringLiteral("A. Prüfer");
    details.instrument = QStringLiteral("PV tester 3000");
    details.remarks = QStringLiteral("WR2.S6 to be tested again after the repair.");
    details.reportDate = QDate(2024, 5, 20);
    // The locale passed to write decides how dates and decimals are shown, apart from the
    // installed translator, which decides the words.
    const QStringList pages =
        pagesOf(pdftotext, ReportPdf::write(report, details, QLocale(language)));
    QVERIFY(pages.size() >= 3);
    const QString all = pages.join(QLatin1Char('\n'));
    // simplified() turns every run of whitespace, line breaks included, into one space. Texts the
    // layout wraps over several lines can therefore still be found in words.
    const QString words = all.simplified();

    // Every page must carry its own footer, e.g. page 2 of 5 for the second of five pages, as well
    // as the report date and the title.
    for (int page = 0; page < pages.size(); ++page) {
        QVERIFY2(pages.at(page).contains(pageFooter.arg(page + 1).arg(pages.size())),
                 qPrintable(QStringLiteral("footer of page %1").arg(page + 1)));
        QVERIFY(pages.at(page).contains(reportDate));
        QVERIFY(pages.at(page).contains(title));
    }
    for (const QString &detail : {details.client, details.siteAddress, details.installer,
                                  details.inspector, details.remarks, instrument}) {
        QVERIFY2(words.contains(detail), qPrintable(detail));
    }

    // The summary: each installation's counts, and the total.
    const QStringList summaries = {
        "HOF-NORD 25 25 0 0 0",    "SCHEUNE-2 17 16 1 0 0",   "SPORTHALLE 30 28 2 0 0",
        "WOHNHAUS-14 14 14 0 0 0", "GEWERBE-OST 42 40 2 0 0", "CARPORT-A 9 9 0 0 0",
        "SCHULE-DACH 35 32 3 0 0", "KLAERWERK 25 22 3 0 0",   totalRow + " 197 186 11 0 0"};
    for (const QString &summary : summaries) {
        QString pattern = QRegularExpression::escape(summary);
        // Escaping turns each space into an escaped space, and replacing those with \s+ accepts
        // any column spacing. For example, HOF-NORD 25 25 0 0 0 becomes
        // HOF\-NORD\s+25\s+25\s+0\s+0\s+0, which must match a line on the first page.
        pattern.replace(QLatin1String("\\ "), QLatin1String("\\s+"));
        QVERIFY2(hasLine(pages.at(0), QStringLiteral("\\s*") + pattern + QStringLiteral("\\s*")),
                 qPrintable(summary));
    }

    // The findings, with their reasons in words.
    QVERIFY2(words.contains(finding), qPrintable(finding));
    // These eleven record numbers match the 11 in the total row's third count. Each must begin a
    // line, followed by text starting with a capital letter.
    for (const char *failed :
         {"38", "53", "54", "106", "118", "148", "154", "156", "174", "180", "190"}) {
        QVERIFY2(hasLine(all, QStringLiteral("\\s*") + failed + QStringLiteral("\\s+[A-Z].*")),
                 qPrintable(failed));
    }

    // Every record in its installation's table, numbers in the language's convention.
    for (const TestReport::Record &record : report.records()) {
        // Each record row must start with its number, then two fields without spaces, then its
        // string. The string is escaped because it can hold dots, as in WR2.S6.
        const QString number = report.text(record, Quantity::RecordNumber);
        const QString string = QRegularExpression::escape(report.text(record, Quantity::String));
        QVERIFY2(
            hasLine(all, QStringLiteral("\\s*%1\\s+\\S+\\s+\\S+\\s+%2\\s+.*").arg(number, string)),
            qPrintable(number));
    }
    QVERIFY(all.contains(measurement));
    // The other convention must be absent everywhere; for example, 773,7 must not appear in the
    // English report.
    QVERIFY(!all.contains(otherConvention));
    QVERIFY(words.contains(QStringLiteral("SN 20417733")));
}

// 2,000 records of the sample's shape: a table over dozens of pages, its header on every one.
void ReportPdfTest::longTable()
{
    const Catalogue catalogue(QStringLiteral("en"));
    QVERIFY(catalogue.loaded);
    const TestReport report = TestReport::build({{QStringLiteral("long.txt"), sampleShaped(2000)}});
    QCOMPARE(report.records().size(), 2000);
    ReportDetails details;
    details.reportDate = QDate(2024, 5, 20);
    // Details hold only the report date. The row pattern below expects dates written as 2024-..-..
    // under the C locale.
    const QStringList pages = pagesOf(pdftotext, ReportPdf::write(report, details, QLocale::c()));
    // Without details, the instrument line is the tester's header's.
    QVERIFY(pages.constFirst().simplified().contains(QStringLiteral(
        "Instrument PV INSTALLATION TESTER, serial number 20417733, firmware 2.14")));
    // About fifty records fit on a page; the findings and the front matter take a few more.
    QVERIFY2(pages.size() >= 40 && pages.size() <= 60, qPrintable(QString::number(pages.size())));

    // A record row begins with its number, a date, a time and a string name of WR and a digit.
    // MultilineOption lets ^ match at every line start of the page.
    const QRegularExpression recordRow(
        QStringLiteral("^\\s*\\d+\\s+2024-\\d\\d-\\d\\d\\s+\\d\\d:\\d\\d:\\d\\d\\s+WR\\d"),
        QRegularExpression::MultilineOption);
    const QRegularExpression headerRow(
        QStringLiteral("^\\s*No\\s+Date\\s+Time\\s+String\\s+Modules\\s+Voc\\s+Isc\\s+Riso\\+\\s+"
                       "Riso−\\s+Utest\\s+Rpe\\s+Irr\\s+Tcell\\s+Tester\\s+Checks\\s*$"),
        QRegularExpression::MultilineOption);
    int rows = 0;
    int pagesWithRows = 0;
    for (int page = 0; page < pages.size(); ++page) {
        const QString &text = pages.at(page);
        QVERIFY2(text.contains(QStringLiteral("page %1 of %2").arg(page + 1).arg(pages.size())),
                 qPrintable(QString::number(page + 1)));
        // Pages without any record row are left out of the header check and the row count.
        const QRegularExpressionMatch firstRow = recordRow.match(text);
        if (!firstRow.hasMatch())
            continue;
        ++pagesWithRows;
        const QRegularExpressionMatch header = headerRow.match(text);
        // The header has to come before the first record row of the same page, not merely
        // somewhere in the report.
        QVERIFY2(
            header.hasMatch() && header.capturedStart() < firstRow.capturedStart(),
            qPrintable(QStringLiteral("no header above the records of page %1").arg(page + 1)));
        // Counting the rows of every page must give exactly 2000. A record lost at a page break
        // lowers the total, and one printed twice raises it.
        for (auto it = recordRow.globalMatch(text); it.hasNext(); it.next())
            ++rows;
    }
    QCOMPARE(rows, 2000);
    QVERIFY(pagesWithRows >= 35);
    // The last page either continues the table of KLAERWERK, the installation listed last in the
    // summary, or holds the signature block.
    QVERIFY(pages.constLast().contains(QStringLiteral("Installation KLAERWERK (continued)")) ||
            pages.constLast().contains(QStringLiteral("Signature")));
}

// Nothing to map: the rows as they stand, without checks.
void ReportPdfTest::nothingUnderstood()
{
    const Catalogue catalogue(QStringLiteral("en"));
    QVERIFY(catalogue.loaded);
    const QByteArray data("Alpha,Beta,Gamma\nx1,y1,z1\nx2,y2,z2\n");
    // The installation is named after the file's base name, so /tmp/plain.csv gives Installation
    // plain.
    const TestReport report = TestReport::build({{QStringLiteral("/tmp/plain.csv"), data}});
    const QStringList pages = pagesOf(pdftotext, ReportPdf::write(report, {}, QLocale::c()));
    QVERIFY(!pages.isEmpty());
    const QString all = pages.join(QLatin1Char('\n'));
    QVERIFY(all.simplified().contains(QStringLiteral(
        "No column of the data was understood: the records are shown as they stand")));
    QVERIFY(all.contains(QStringLiteral("Installation plain")));
    // The original column titles are kept, followed by the Tester and Checks columns. In each row,
    // one en dash follows the three values.
    QVERIFY(hasLine(all, QStringLiteral("\\s*Alpha\\s+Beta\\s+Gamma\\s+Tester\\s+Checks\\s*")));
    QVERIFY(hasLine(all, QStringLiteral("\\s*x1\\s+y1\\s+z1\\s+–\\s*")));
    QVERIFY(hasLine(all, QStringLiteral("\\s*x2\\s+y2\\s+z2\\s+–\\s*")));
}

QTEST_MAIN(ReportPdfTest)
#include "tst_reportpdf.moc"
