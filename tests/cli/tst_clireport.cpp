// SPDX-License-Identifier: GPL-3.0-or-later
#include "checklimits.h"
#include "reportdetails.h"
#include "reportdetailsfile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// `raduz-lumadex-cli report`, run as a process: the outputs it writes, the summary lines on
// standard error, its exit status for usage errors, unreadable inputs and unwritable outputs;
// and its details file, read in-process.
class CliReportTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and before each data row, so each row starts
    // with a new empty folder and cannot see files left by an earlier one.
    void init();
    void detailsFile_data();
    void detailsFile();
    void reportInGerman();
    void severalFiles();
    void limitsFromDetails();
    void usageErrors_data();
    void usageErrors();
    void unreadableInput();
    void unwritableOutput();
    void replacesOutput();
    void help();

private:
    // Every file a test writes, passes to the CLI or expects from it lives in the current test's
    // folder, so init must already have run.
    QString path(const QString &name) const { return work->filePath(name); }
    // Each init replaces this pointer, and the destructor of the old QTemporaryDir removes that
    // folder and everything in it.
    std::unique_ptr<QTemporaryDir> work;
};

// The simulator's sample results are only read where they lie; tests that change, split or copy
// them write the result into work.
static const QString Sample =
    QStringLiteral(LUMADEX_SOURCE_DIR "/tools/testersim/sample-results.txt");

// The eight per-installation lines the CLI writes to standard error for the sample, in this order.
// Each count adds up, for example HOF-NORD's 25 = 25 passed + 0 failed + 0 to check + 0
// incomplete, and the eight totals come to 197 strings.
static const QStringList SampleSummary = {
    "HOF-NORD: 25 strings tested: 25 passed, 0 failed, 0 to check, 0 incomplete",
    "SCHEUNE-2: 17 strings tested: 16 passed, 1 failed, 0 to check, 0 incomplete",
    "SPORTHALLE: 30 strings tested: 28 passed, 2 failed, 0 to check, 0 incomplete",
    "WOHNHAUS-14: 14 strings tested: 14 passed, 0 failed, 0 to check, 0 incomplete",
    "GEWERBE-OST: 42 strings tested: 40 passed, 2 failed, 0 to check, 0 incomplete",
    "CARPORT-A: 9 strings tested: 9 passed, 0 failed, 0 to check, 0 incomplete",
    "SCHULE-DACH: 35 strings tested: 32 passed, 3 failed, 0 to check, 0 incomplete",
    "KLAERWERK: 25 strings tested: 22 passed, 3 failed, 0 to check, 0 incomplete"};

struct Run
{
    // Stays -1 when the CLI hangs past the timeout or does not exit normally, so a comparison with
    // 0, 2 or 4 fails in those cases too.
    int status = -1;
    QString standardError;
};

static Run runCli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(LUMADEX_CLI_PATH), arguments);
    Run run;
    // On a timeout the run is returned at once, with status -1 and an empty standardError.
    if (!process.waitForFinished(60000))
        return run;
    // The exit code only means something after a normal exit; a crash is reported as -1.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.standardError = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Standard error's lines, without the toolkit's own notes.
static QStringList lines(const QString &text)
{
    QStringList kept;
    // SkipEmptyParts drops blank lines and the empty piece after the final newline, so the list
    // can be compared with SampleSummary exactly.
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Qt writes QStandardPaths warnings depending on the environment; dropping them keeps the
        // comparison independent of where the test runs.
        if (!line.startsWith(QLatin1String("QStandardPaths:")))
            kept.append(line);
    }
    return kept;
}

static bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // Opening WriteOnly truncates an existing file. The result is false both when the file cannot
    // be opened and when fewer bytes are written than given.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

static QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, so a content comparison fails instead of
    // stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs pdftotext with -layout and "-" as the output, which sends the text to standard output.
// simplified() folds newlines and runs of spaces into single spaces, so a label and its value laid
// out in columns can be matched as "Auftraggeber Familie Berger". If pdftotext is not found, the
// program name is empty, nothing runs and the text is empty.
static QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                  {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                   QStringLiteral("-")});
    // A timeout is not reported here; the contains checks that follow fail instead.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

void CliReportTest::init()
{
    work = std::make_unique<QTemporaryDir>();
    // isValid is false when the folder could not be created; the QVERIFY then fails the test
    // function that was about to run.
    QVERIFY(work->isValid());
}

void CliReportTest::detailsFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    // client|site|installer|inspector|instrument|serial|remarks|date|tolerance|minimum, or the
    // error.
    QTest::addColumn<QString>("expected");

    // Every key is set. The tolerance and the minimum come back through QString::number as "3" and
    // "2", and the date through Qt::ISODate as "2024-05-20".
    QTest::newRow("every key")
        << QByteArray("client = Familie Berger\nsite = Hofweg 3, 12345 Dorf\n"
                      "installer=Sonnenbau GmbH\ninspector = A. Prüfer\ninstrument = PV tester\n"
                      "serial = 4711\nremarks = none\ndate = 2024-05-20\nvoc-tolerance = 3\n"
                      "insulation-minimum = 2\n")
        << true
        << "Familie Berger|Hofweg 3, 12345 Dorf|Sonnenbau GmbH|A. Prüfer|PV tester|4711|none|"
           "2024-05-20|3|2";
    // Only client is set, so every other field stays empty and the limits keep the values the
    // parse leaves them with: tolerance 5 and minimum 0. A null QDate converts to an empty string,
    // which gives the empty date field.
    QTest::newRow("a [report] section, comments, blank lines, CR LF, byte order mark")
        << QByteArray("\xef\xbb\xbf# the job\r\n[report]\r\n\r\n; more\r\nclient = B\r\n") << true
        << "B||||||||5|0";
    // The quotes are removed and the ';' and '%' inside them kept, and the two characters
    // backslash-n become a real newline in remarks.
    QTest::newRow("quotes, a percent sign and a new line")
        << QByteArray("site = \"Hofweg 3; 100% sunny\"\nremarks = first\\nsecond\n") << true
        << "|Hofweg 3; 100% sunny|||||first\nsecond||5|0";
    // Keys match whatever their case, and "2,5" is read as 2.5, which QString::number writes as
    // "2.5".
    QTest::newRow("keys in any case, decimal comma")
        << QByteArray("CLIENT = C\nVoc-Tolerance = 2,5\n") << true << "C||||||||2.5|0";
    QTest::newRow("an empty value") << QByteArray("client =\n") << true << "||||||||5|0";
    // Lines are counted from 1, and the message lists all ten keys in the order they are accepted.
    QTest::newRow("unknown key")
        << QByteArray("client = C\ncolour = blue\n") << false
        << "line 2: unknown key 'colour'; the keys are: client, site, installer, inspector, "
           "instrument, serial, remarks, date, voc-tolerance, insulation-minimum";
    QTest::newRow("no key = value")
        << QByteArray("client C\n") << false << "line 1: not a line of the form key = value";
    // A section header other than [report] is an error even when no key follows it.
    QTest::newRow("another section")
        << QByteArray("[job]\n") << false << "line 1: only a [report] section is known, not [job]";
    QTest::newRow("a date in another form")
        << QByteArray("date = 20.05.2024\n") << false
        << "line 1: the date must be written as YYYY-MM-DD, not '20.05.2024'";
    // The tolerance must be strictly above 0, so 0 itself is refused.
    QTest::newRow("a tolerance of zero")
        << QByteArray("voc-tolerance = 0\n") << false
        << "line 1: voc-tolerance must be a percentage above 0, not '0'";
    QTest::newRow("a minimum that is no number")
        << QByteArray("insulation-minimum = high\n") << false
        << "line 1: insulation-minimum must be a number of megaohms above 0, not 'high'";
}

void CliReportTest::detailsFile()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(QString, expected);

    // Fresh default objects in each row, so the expected defaults are those that remain after
    // parse on default-constructed details and limits.
    ReportDetails details;
    CheckLimits limits;
    QString error;
    QCOMPARE(ReportDetailsFile::parse(text, &details, &limits, &error), valid);
    if (!valid) {
        // On failure only the error text is compared; details and limits are not looked at.
        QCOMPARE(error, expected);
        return;
    }
    // The same order as the expected column described in detailsFile_data, joined with '|'.
    const QStringList found = {details.client,
                               details.siteAddress,
                               details.installer,
                               details.inspector,
                               details.instrument,
                               details.serialNumber,
                               details.remarks,
                               details.reportDate.toString(Qt::ISODate),
                               QString::number(limits.vocTolerancePercent),
                               QString::number(limits.insulationMinimumMOhm)};
    QCOMPARE(found.join(QLatin1Char('|')), expected);
}

void CliReportTest::reportInGerman()
{
    QVERIFY(writeFile(path("details.ini"), "client = Familie Berger\ninspector = A. Prüfer\n"
                                           "date = 2024-05-20\n"));
    const Run run =
        runCli({"report", Sample, "--pdf", path("report.pdf"), "--xlsx", path("report.xlsx"),
                "--details", path("details.ini"), "--language", "de"});
    QCOMPARE(run.status, 0);
    // The standard-error summary stays in English under --language de and matches the lines for
    // the plain sample.
    QCOMPARE(lines(run.standardError), SampleSummary);

    const QString text = pdfText(path("report.pdf"));
    QVERIFY2(text.contains(QStringLiteral("Prüfprotokoll PV-Anlage")), qPrintable(text.left(200)));
    QVERIFY(text.contains(QStringLiteral("Auftraggeber Familie Berger")));
    // The details file's date 2024-05-20 appears in the German form 20.05.2024.
    QVERIFY(text.contains(QStringLiteral("Datum des Protokolls: 20.05.2024")));
    // The 0,61 comes from the sample's measurements and shows the German decimal comma.
    QVERIFY(text.contains(QStringLiteral("Isolationswiderstand Minus gegen Erde 0,61 MΩ")));
    QVERIFY(text.contains(QStringLiteral("Seite 1 von")));
    // An .xlsx file is a ZIP archive, and every ZIP local file header starts with these four
    // bytes.
    QVERIFY(readFile(path("report.xlsx")).startsWith("PK\x03\x04"));
}

// Two days' downloads make one report: the installation that spans both is counted once.
void CliReportTest::severalFiles()
{
    QList<QByteArray> sample = readFile(Sample).split('\n');
    QByteArray first;
    // The second file starts with a copy of the sample's line at index 2, and then takes every
    // line from index 103 on.
    QByteArray second = sample.at(2) + '\n';
    for (int i = 0; i < sample.size(); ++i)
        (i < 103 ? first : second) += sample.at(i) + '\n';
    QVERIFY(writeFile(path("day1.txt"), first));
    QVERIFY(writeFile(path("day2.txt"), second));
    const Run run =
        runCli({"report", path("day1.txt"), path("day2.txt"), "--xlsx", path("both.xlsx")});
    QCOMPARE(run.status, 0);
    // The summary must equal the single-file one: the eight totals still add to 197, so strings
    // found in both files are not counted twice.
    QCOMPARE(lines(run.standardError), SampleSummary);
    QVERIFY(QFile::exists(path("both.xlsx")));
    QVERIFY(!QFile::exists(path("both.pdf")));
}

// The details file's limits change what the checks find.
void CliReportTest::limitsFromDetails()
{
    // Sets a minimum of 200 MΩ in place of the default limit.
    QVERIFY(writeFile(path("strict.ini"), "insulation-minimum = 200\n"));
    const Run run =
        runCli({"report", Sample, "--pdf", path("strict.pdf"), "--details", path("strict.ini")});
    QCOMPARE(run.status, 0);
    const QStringList summary = lines(run.standardError);
    QCOMPARE(summary.size(), 8);
    // HOF-NORD still has 25 passed and 0 failed, but 4 strings are now to check, compared with 0
    // in SampleSummary.
    QCOMPARE(summary.at(0),
             QStringLiteral("HOF-NORD: 25 strings tested: 25 passed, 0 failed, 4 to check, 0 "
                            "incomplete"));
    // The PDF states the limit it used and that it came from the details.
    QVERIFY(pdfText(path("strict.pdf")).contains(QStringLiteral("at least 200 MΩ, as set")));
}

void CliReportTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("no FILE") << QStringList{"report", "--pdf", "out.pdf"}
                             << "'report' needs at least one FILE.";
    QTest::newRow("no output") << QStringList{"report", "results.txt"}
                               << "'report' needs --pdf FILE, --xlsx FILE or both.";
    QTest::newRow("an unknown language")
        << QStringList{"report", "results.txt", "--pdf", "out.pdf", "--language", "fr"}
        << "--language takes en or de, not 'fr'.";
    // "out" and "./out" are different text for the same file, and the CLI still detects them as
    // one.
    QTest::newRow("both outputs one file")
        << QStringList{"report", "results.txt", "--pdf", "out", "--xlsx", "./out"}
        << "--pdf and --xlsx name the same file.";
    // An output written as "./results.txt" is recognised as the input "results.txt".
    QTest::newRow("an output that is an input")
        << QStringList{"report", "results.txt", "--xlsx", "./results.txt"}
        << "The output ./results.txt is also an input.";
    QTest::newRow("a download option")
        << QStringList{"report", "results.txt", "--pdf", "out.pdf", "--port", "/dev/ttyUSB0"}
        << "'report' takes no option --port.";
    QTest::newRow("a report option for summary")
        << QStringList{"summary", "results.txt", "--pdf", "out.pdf"}
        << "'summary' takes no option --pdf.";
    QTest::newRow("a report option for download")
        << QStringList{"download", "--port", "/dev/null", "--language", "de"}
        << "'download' takes no option --language.";
    // bad.ini is written by usageErrors. Because the message is checked with contains, the list of
    // keys that follows the parse error need not be matched.
    QTest::newRow("a details file that is not one")
        << QStringList{"report", "results.txt", "--pdf", "out.pdf", "--details", "bad.ini"}
        << "The details file bad.ini is not one: line 1: unknown key 'colour'";
}

void CliReportTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // The files are copies in a folder of the test's own: a rule that failed must not cost
    // the sample.
    QVERIFY(QDir::setCurrent(work->path()));
    // QFile::copy refuses to overwrite, which works here because init gives each row an empty
    // folder.
    QVERIFY(QFile::copy(Sample, path("results.txt")));
    QVERIFY(writeFile(path("bad.ini"), "colour = blue\n"));
    const Run run = runCli(arguments);
    // Every usage error exits with 2, unlike the 4 used for files that cannot be read or written.
    QCOMPARE(run.status, 2);
    QVERIFY2(run.standardError.contains(QStringLiteral("raduz-lumadex-cli: ") + message),
             qPrintable(run.standardError));
    // out.pdf and out are the only output names the rows use; neither may be created.
    QVERIFY(!QFile::exists(path("out.pdf")));
    QVERIFY(!QFile::exists(path("out")));
    // The input copy must be unchanged byte for byte, even in the rows where an output names it.
    QCOMPARE(readFile(path("results.txt")), readFile(Sample));
}

// A FILE that cannot be read: nothing is written, an existing output stays as it was.
void CliReportTest::unreadableInput()
{
    // An existing output whose contents show whether the failed run touched it.
    QVERIFY(writeFile(path("old.pdf"), "the old report"));
    const Run run = runCli({"report", Sample, path("missing.txt"), "--pdf", path("old.pdf"),
                            "--xlsx", path("new.xlsx")});
    // A file that cannot be read exits with 4, and the message carries the system's error text.
    QCOMPARE(run.status, 4);
    QVERIFY2(
        run.standardError.contains(QStringLiteral("Could not read %1: No such file or directory")
                                       .arg(path("missing.txt"))),
        qPrintable(run.standardError));
    QCOMPARE(readFile(path("old.pdf")), QByteArray("the old report"));
    // The XLSX, which did not exist before, must not be created either.
    QVERIFY(!QFile::exists(path("new.xlsx")));

    const Run details =
        runCli({"report", Sample, "--pdf", path("new.pdf"), "--details", path("missing.ini")});
    // A missing details file is also status 4, whereas a details file that fails to parse is a
    // usage error with status 2.
    QCOMPARE(details.status, 4);
    QVERIFY(!QFile::exists(path("new.pdf")));
}

// An output that cannot be written is refused before any FILE is read.
void CliReportTest::unwritableOutput()
{
    const Run run = runCli({"report", path("missing.txt"), "--pdf", path("fine.pdf"), "--xlsx",
                            path("nowhere/report.xlsx")});
    QCOMPARE(run.status, 4);
    QVERIFY2(
        run.standardError.contains(QStringLiteral("Could not write %1: No such file or directory")
                                       .arg(path("nowhere/report.xlsx"))),
        qPrintable(run.standardError));
    // No mention of missing.txt shows the input was never tried.
    QVERIFY(!run.standardError.contains(QStringLiteral("missing.txt")));
    // Even the writable fine.pdf is absent, so no output is written until every output has been
    // checked.
    QVERIFY(!QFile::exists(path("fine.pdf")));

    // The output path is the test folder itself.
    const Run folder = runCli({"report", Sample, "--pdf", work->path()});
    QCOMPARE(folder.status, 4);
    QVERIFY2(folder.standardError.contains(QStringLiteral("Is a directory")),
             qPrintable(folder.standardError));
}

void CliReportTest::replacesOutput()
{
    QVERIFY(writeFile(path("report.pdf"), "the old report"));
    const Run run = runCli({"report", Sample, "--pdf", path("report.pdf")});
    QCOMPARE(run.status, 0);
    // Every PDF file begins with "%PDF-", so the old text has been replaced.
    QVERIFY(readFile(path("report.pdf")).startsWith("%PDF-"));
    // Written beside it and renamed: no temporary file is left.
    QCOMPARE(QDir(work->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
}

void CliReportTest::help()
{
    QProcess process;
    process.start(QStringLiteral(LUMADEX_CLI_PATH), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(30000));
    // The help goes to standard output, unlike the summary, which goes to standard error.
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString &expected :
         {QStringLiteral("report FILE... [--pdf OUT.pdf] [--xlsx OUT.xlsx] [--details "
                         "FILE.ini] [--language de|en]"),
          QStringLiteral("--pdf <FILE>"), QStringLiteral("--xlsx <FILE>"),
          QStringLiteral("--details <FILE>"), QStringLiteral("--language <LANGUAGE>")}) {
        QVERIFY2(text.contains(expected), qPrintable(expected));
    }
    // Each key that ReportDetailsFile accepts must be named in the help, so a key added to the
    // parser has to be added to the help text as well.
    for (const QString &key : ReportDetailsFile::keys())
        QVERIFY2(text.contains(key), qPrintable(key));
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(CliReportTest)
#include "tst_clireport.moc"
