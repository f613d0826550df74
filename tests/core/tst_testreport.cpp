// SPDX-License-Identifier: GPL-3.0-or-later
#include "reporttext.h"
#include "testreport.h"

#include <QFile>
#include <QTest>
#include <QTranslator>

// The records of one or more downloads gathered into a report: grouped by installation, the
// tester's notes read for the instrument, the simulator's sample as the checks see it, and the
// findings in words in both languages.
class TestReportTest : public QObject
{
    Q_OBJECT

private slots:
    void sample();
    void severalSources();
    void unnamedInstallations();
    void extraColumns();
    void instrumentNotes_data();
    void instrumentNotes();
    void readDate_data();
    void readDate();
    void texts_data();
    void texts();
};

// The sample is read from the source tree. If it cannot be opened, qFatal stops the whole test run
// instead of failing only one test.
static QByteArray sampleData()
{
    QFile file(QStringLiteral(LUMADEX_SOURCE_DIR "/tools/testersim/sample-results.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the sample: %s", qPrintable(file.errorString()));
    return file.readAll();
}

// The record numbers of the records that have a finding of the given kind.
static QStringList numbersWith(const TestReport &report, Finding::Kind kind)
{
    QStringList numbers;
    for (const TestReport::Record &record : report.records()) {
        for (const Finding &finding : record.findings) {
            // The loop breaks after the first match, so a record with several findings of the same
            // kind is listed once, in the order of records().
            if (finding.kind == kind) {
                numbers.append(report.text(record, Quantity::RecordNumber));
                break;
            }
        }
    }
    return numbers;
}

// What the checks make of the simulator's sample: they agree with the tester. Of the eleven
// strings it failed, five have an insulation minus to earth below 1 MΩ and two a voltage per
// module more than 5 % below their installation's median; nothing the tester passed is to
// check, and nothing is missing.
void TestReportTest::sample()
{
    const TestReport report = TestReport::build({{QStringLiteral("sample.txt"), sampleData()}});
    QCOMPARE(report.records().size(), 197);
    QCOMPARE(report.installationNames(),
             (QStringList{"HOF-NORD", "SCHEUNE-2", "SPORTHALLE", "WOHNHAUS-14", "GEWERBE-OST",
                          "CARPORT-A", "SCHULE-DACH", "KLAERWERK"}));
    const TestReport::Tally total = report.total();
    QCOMPARE(total.tested, 197);
    QCOMPARE(total.passed, 186);
    QCOMPARE(total.failed, 11);
    QCOMPARE(total.toCheck, 0);
    QCOMPARE(total.incomplete, 0);

    // Every record with low insulation or a voltage deviation is also among the eleven failed by
    // the tester, so the checks add none to check and toCheck stays 0.
    QCOMPARE(
        numbersWith(report, Finding::Kind::TesterFailed),
        (QStringList{"38", "53", "54", "106", "118", "148", "154", "156", "174", "180", "190"}));
    QCOMPARE(numbersWith(report, Finding::Kind::InsulationLow),
             (QStringList{"38", "54", "106", "174", "180"}));
    QCOMPARE(numbersWith(report, Finding::Kind::VocDeviation), (QStringList{"118", "148"}));
    QCOMPARE(numbersWith(report, Finding::Kind::ReversedPolarity), QStringList{});
    QCOMPARE(numbersWith(report, Finding::Kind::Missing), QStringList{});

    QCOMPARE(report.instrument(), QStringLiteral("PV INSTALLATION TESTER"));
    QCOMPARE(report.serialNumber(), QStringLiteral("20417733"));
    QCOMPARE(report.firmware(), QStringLiteral("2.14"));
    QCOMPARE(report.firstDate(), QDate(2024, 4, 8));
    QCOMPARE(report.lastDate(), QDate(2024, 5, 19));
    QCOMPARE(report.absentMeasurements(), QList<Quantity>{});
    QVERIFY(report.extraColumns().isEmpty());
    QCOMPARE(report.quantities().size(), QuantityCount - 1); // no single insulation column
}

// An installation tested over two days: two downloads make one report, the installation that
// spans both is one, and each file keeps its own notes.
void TestReportTest::severalSources()
{
    const QByteArray data = sampleData();
    // When the data ends in a newline, split leaves an empty last element. It is dropped so that
    // it is not appended as a blank line.
    QList<QByteArray> lines = data.split('\n');
    if (lines.constLast().isEmpty())
        lines.removeLast();
    QByteArray first;
    QByteArray second = lines.at(2) + '\n';
    for (int i = 0; i < lines.size(); ++i) {
        if (i < 103)
            first += lines.at(i) + '\n';
        else if (i < lines.size() - 1)
            second += lines.at(i) + '\n';
    }
    second += "operator: A. Berger\n";

    const TestReport whole = TestReport::build({{QStringLiteral("sample.txt"), data}});
    const TestReport split = TestReport::build(
        {{QStringLiteral("day1.txt"), first}, {QStringLiteral("day2.txt"), second}});
    QCOMPARE(split.records().size(), 197);
    QCOMPARE(split.installationNames(), whole.installationNames());
    // Per-installation record counts and medians match the single download, so the installation
    // that crosses the split is merged into one, not counted as two.
    for (int i = 0; i < whole.installations().size(); ++i) {
        QCOMPARE(split.installations().at(i).records.size(),
                 whole.installations().at(i).records.size());
        QCOMPARE(split.installations().at(i).medianPerModule,
                 whole.installations().at(i).medianPerModule);
    }
    QCOMPARE(split.total().failed, 11);
    QCOMPARE(split.sources().size(), 2);
    QCOMPARE(split.sources().at(0).table.notesAbove().size(), 2);
    QCOMPARE(split.sources().at(0).serialNumber, QStringLiteral("20417733"));
    QCOMPARE(split.sources().at(1).table.notesAbove().size(), 0);
    QCOMPARE(split.sources().at(1).table.notesBelow(), QStringList{"operator: A. Berger"});
    QCOMPARE(split.sources().at(1).serialNumber, QString());
    // The report's serial number still comes from day one, although day two names none.
    QCOMPARE(split.serialNumber(), QStringLiteral("20417733"));
    // Position 100 is the first record of day2.txt. Its record number reads 101, following on from
    // day one's 100.
    QCOMPARE(split.records().at(100).source, 1);
    QCOMPARE(split.text(split.records().at(100), Quantity::RecordNumber), QStringLiteral("101"));
}

// Tables that name no installation: each file is one, under the file's name.
void TestReportTest::unnamedInstallations()
{
    const QByteArray a("String,Voc\nS1,400\nS2,400\n");
    const QByteArray b("String,Voc\nS1,800\nS2,800\n");
    const TestReport report = TestReport::build(
        {{QStringLiteral("/data/Dach Nord.csv"), a}, {QStringLiteral("Dach Sued.csv"), b}});
    // Each name is the file name without its directory and extension: "/data/Dach Nord.csv" gives
    // "Dach Nord".
    QCOMPARE(report.installationNames(), (QStringList{"Dach Nord", "Dach Sued"}));
}

// Columns no quantity claims are kept, once by name, across files.
void TestReportTest::extraColumns()
{
    const QByteArray a("String,Voc,Operator,Remark\nS1,400,AB,roof\nS2,400,AB,\n");
    const QByteArray b("Remark,String,Voc\nshade,S3,400\n,S4,400\n");
    const TestReport report =
        TestReport::build({{QStringLiteral("a.csv"), a}, {QStringLiteral("b.csv"), b}});
    // Extra columns are listed in the order they are first seen. Remark is first in b.csv, yet it
    // keeps index 1 from a.csv, so columns are matched by name, not by position.
    QCOMPARE(report.extraColumns(), (QStringList{"Operator", "Remark"}));
    const QList<TestReport::Record> &records = report.records();
    QCOMPARE(report.extraText(records.at(0), 0), QStringLiteral("AB"));
    QCOMPARE(report.extraText(records.at(0), 1), QStringLiteral("roof"));
    // Position 2 is S3 from b.csv, which has no Operator column, so its text is an empty QString.
    QCOMPARE(report.extraText(records.at(2), 0), QString());
    QCOMPARE(report.extraText(records.at(2), 1), QStringLiteral("shade"));
    // Only the quantities present in some file are listed. Short-circuit current and insulation
    // are in neither file, so both are reported as absent.
    QCOMPARE(report.quantities(),
             (QList<Quantity>{Quantity::String, Quantity::OpenCircuitVoltage}));
    QCOMPARE(report.absentMeasurements(),
             (QList<Quantity>{Quantity::ShortCircuitCurrent, Quantity::Insulation}));
}

void TestReportTest::instrumentNotes_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("serialNumber");
    QTest::addColumn<QString>("firmware");

    // Notes are passed as UTF-8 so that the German row's umlauts reach the parser intact.
    const auto row = [](const char *name, const char *note, const char *instrument,
                        const char *serialNumber, const char *firmware) {
        QTest::newRow(name) << QString::fromUtf8(note) << QString::fromUtf8(instrument)
                            << QString::fromUtf8(serialNumber) << QString::fromUtf8(firmware);
    };
    // One note can give all three values, each taken from a different comma-separated part.
    row("the simulator's header", "MEMORY DUMP,PV INSTALLATION TESTER,SN 20417733,FW 2.14",
        "PV INSTALLATION TESTER", "20417733", "2.14");
    row("S/N with a colon", "Tester S/N: A-4711; Firmware: V1.2; Insulation Meter PV-200",
        "Insulation Meter PV-200", "A-4711", "V1.2");
    row("serial number in words", "Serial Number 99887", "", "99887", "");
    row("German", "Seriennummer 12345, FW 3.0\tPrüfgerät PV 2", "Prüfgerät PV 2", "12345", "3.0");
    row("German abbreviation", "Ser.-Nr. 555", "", "555", "");
    // SN and FW count only as whole words: SNAPSHOT and FWD give nothing.
    row("SN inside a word is none", "SNAPSHOT 12, FWD 3", "", "", "");
    row("a count", "RECORDS,197", "", "", "");
    // A sentence that mentions a tester is not taken as the instrument's name.
    row("a sentence that names a tester is no name",
        "Please connect the tester to the computer with the serial cable before you start the "
        "transfer",
        "", "", "");
}

void TestReportTest::instrumentNotes()
{
    QFETCH(QString, note);
    QFETCH(QString, instrument);
    QFETCH(QString, serialNumber);
    QFETCH(QString, firmware);
    QCOMPARE(TestReport::instrumentIn(note), instrument);
    QCOMPARE(TestReport::serialNumberIn(note), serialNumber);
    QCOMPARE(TestReport::firmwareIn(note), firmware);
}

void TestReportTest::readDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    QTest::newRow("ISO") << "2024-04-08" << QDate(2024, 4, 8);
    QTest::newRow("German") << "08.04.2024" << QDate(2024, 4, 8);
    QTest::newRow("German without leading zeros") << "8.4.2024" << QDate(2024, 4, 8);
    // A two-digit year is read into this century: 24 gives 2024.
    QTest::newRow("German, two-digit year") << "08.04.24" << QDate(2024, 4, 8);
    // With slashes the day comes first, so 08/04 is 8 April, not 4 August.
    QTest::newRow("day first with slashes") << "08/04/2024" << QDate(2024, 4, 8);
    // Text that is no date gives an invalid QDate, not an error.
    QTest::newRow("no date") << "yesterday" << QDate();
}

void TestReportTest::readDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(TestReport::readDate(text), date);
}

void TestReportTest::texts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("reasons");
    QTest::addColumn<QString>("checks");
    QTest::addColumn<QString>("summary");

    // The record column is a position in records(): 37 is record number 38, one of the five with
    // low insulation. The summary is always for the first installation, HOF-NORD, which has no
    // failed strings, so that column checks only the summary's wording in each language.
    QTest::newRow("English: low insulation on a failed string")
        << "en" << 37
        << "failed by the tester; insulation resistance minus to earth 0.61 MΩ is below the "
           "minimum of 1 MΩ for a test at 1000 V"
        << "not met"
        << "HOF-NORD: 25 strings tested: 25 passed, 0 failed, 0 to check, 0 incomplete";
    QTest::newRow("German: low insulation on a failed string")
        << "de" << 37
        << "vom Prüfgerät nicht bestanden; Isolationswiderstand Minus gegen Erde 0,61 MΩ liegt "
           "unter dem Mindestwert von 1 MΩ für eine Prüfung mit 1000 V"
        << "nicht erfüllt"
        << "HOF-NORD: 25 Strings geprüft: 25 bestanden, 0 nicht bestanden, 0 zu prüfen, "
           "0 unvollständig";
    // Worked deviation: (40.11 − 42.49) / 42.49 ≈ −0.056, which is −5.6 %, beyond the 5 %
    // tolerance. The German row shows the same numbers with decimal commas.
    QTest::newRow("English: voltage per module off the median")
        << "en" << 117
        << "failed by the tester; open-circuit voltage per module 40.11 V is -5.6 % off the "
           "installation's median of 42.49 V (tolerance 5 %)"
        << "not met"
        << "HOF-NORD: 25 strings tested: 25 passed, 0 failed, 0 to check, 0 incomplete";
    QTest::newRow("German: voltage per module off the median")
        << "de" << 117
        << "vom Prüfgerät nicht bestanden; Leerlaufspannung je Modul 40,11 V weicht um -5,6 % "
           "vom Median der Anlage (42,49 V) ab (Toleranz 5 %)"
        << "nicht erfüllt"
        << "HOF-NORD: 25 Strings geprüft: 25 bestanden, 0 nicht bestanden, 0 zu prüfen, "
           "0 unvollständig";
    // A string that passed has no reasons, so the reasons text is empty and the checks read "OK".
    QTest::newRow("English: a passed string") << "en" << 0 << ""
                                              << "OK"
                                              << "HOF-NORD: 25 strings tested: 25 passed, 0 "
                                                 "failed, 0 to check, 0 incomplete";
}

void TestReportTest::texts()
{
    QFETCH(QString, language);
    QFETCH(int, record);
    QFETCH(QString, reasons);
    QFETCH(QString, checks);
    QFETCH(QString, summary);

    QTranslator catalogue;
    // The catalogue is the compiled translation file in the build tree, chosen by the row's
    // language code.
    QVERIFY(catalogue.load(
        QStringLiteral(LUMADEX_BINARY_DIR "/bin/Translations/raduzlumadex_%1.qm").arg(language)));
    QVERIFY(QCoreApplication::installTranslator(&catalogue));
    const TestReport report = TestReport::build({{QStringLiteral("sample.txt"), sampleData()}});
    // The locale decides number formatting, such as 0,61 in German. checks and summaryLine are
    // static, so their language comes only from the installed translator.
    const ReportText text{QLocale(language)};
    const TestReport::Record &chosen = report.records().at(record);
    const QString reasonsText = text.reasons(chosen);
    const QString checksText = ReportText::checks(chosen);
    const TestReport::Installation &first = report.installations().constFirst();
    const QString summaryText = ReportText::summaryLine(first.name, first.tally);
    // All texts are made while the catalogue is installed, and they are compared only after it is
    // removed. This way a failing comparison cannot return with the translator still installed for
    // the next row.
    QCoreApplication::removeTranslator(&catalogue);

    QCOMPARE(reasonsText, reasons);
    QCOMPARE(checksText, checks);
    QCOMPARE(summaryText, summary);
}

QTEST_GUILESS_MAIN(TestReportTest)
#include "tst_testreport.moc"
