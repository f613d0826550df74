// SPDX-License-Identifier: GPL-3.0-or-later
#include "ptytester.h"
#include "wineprobe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The command line of the Windows build, run under Wine as a process, the way a script on
// Windows runs it: this test plays the tester on the pseudo-terminal that Wine's COM7 leads to.
// The Windows build is scripts/windows.sh's; without it (LUMADEX_WINDOWS_BUILD unset) the test
// says so and is skipped.
class WinProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void download_data();
    void download();
    void noData();
    void portThatIsNotThere();
    void list();
    void summary();
    void report();
    void cleanupTestCase();

private:
    struct Run
    {
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    // Starts the Windows command line, lets play() act as the tester while it runs, and
    // waits for its end.
    Run run(const QStringList &arguments, const std::function<void()> &play = {});

    std::unique_ptr<WineSession> session;
    QString cli;
    QTemporaryDir files;
};

static const int TestPort = 7; // never 1: Wine ties COM1 to the machine's /dev/ttyS0
static const QByteArray Commands = "SYST:REM\r\nMEM:DATA? ALL\r\n";

void WinProgramTest::initTestCase()
{
    const QString build = qEnvironmentVariable("LUMADEX_WINDOWS_BUILD");
    if (build.isEmpty())
        QSKIP("Windows program not tested: no Windows build (scripts/windows.sh makes one and "
              "runs this test with LUMADEX_WINDOWS_BUILD set)");
    cli = build + QStringLiteral("/bin/raduz-lumadex-cli.exe");
    QVERIFY2(QFileInfo::exists(cli), qPrintable(cli));
    QVERIFY(files.isValid());
    session = std::make_unique<WineSession>();
    QVERIFY2(session->start(LUMADEX_WINE, LUMADEX_WINESERVER), qPrintable(session->errorString()));
    // COM7 registered as a USB adapter's port, as its driver would register it.
    QProcess registration;
    registration.setProcessEnvironment(session->environment());
    registration.start(session->wine(), {build + QStringLiteral("/bin/lumadex-register-port.exe"),
                                         QStringLiteral("COM7")});
    QVERIFY(registration.waitForFinished(120000));
    QCOMPARE(registration.exitCode(), 0);
}

void WinProgramTest::cleanupTestCase()
{
    session.reset();
}

WinProgramTest::Run WinProgramTest::run(const QStringList &arguments,
                                        const std::function<void()> &play)
{
    QProcess process;
    QProcessEnvironment env = session->environment();
    // The program finds the toolkit's DLLs beside itself; its kept downloads go to the
    // prefix's own application data.
    process.setProcessEnvironment(env);
    process.start(session->wine(), QStringList{cli} + arguments);
    Run result;
    if (!process.waitForStarted(30000))
        return result;
    if (play)
        play();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

void WinProgramTest::download_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("as it came") << QByteArray("No;Voc\r\n1;612.5\r\n2;598.0\r\n") << false
                                << QByteArray("No;Voc\r\n1;612.5\r\n2;598.0\r\n");
    QTest::newRow("German convention")
        << QByteArray("No,Voc\r\n1,612.5\r\n") << true << QByteArray("No;Voc\r\n1;612,5\r\n");
    QTest::newRow("every byte value") << [] {
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
        return bytes;
    }() << false << QByteArray();
}

void WinProgramTest::download()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, german);
    QFETCH(QByteArray, saved);
    if (saved.isEmpty())
        saved = reply;

    PtyTester tester;
    QVERIFY2(session->linkComPort(TestPort, tester.slavePath()), qPrintable(tester.errorString()));
    const QString output = files.filePath(QStringLiteral("download.csv"));
    QFile::remove(output);
    QStringList arguments{QStringLiteral("download"), QStringLiteral("--port"),
                          QStringLiteral("COM7"), QStringLiteral("--output"), output};
    if (german)
        arguments << QStringLiteral("--german");
    bool commandsCame = false;
    const Run result = run(arguments, [&] {
        commandsCame = tester.waitForReceived(Commands, 60000);
        if (commandsCame)
            tester.send(reply);
    });
    QVERIFY2(commandsCame, tester.received().toHex(' ').constData());
    QCOMPARE(result.status, 0);
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
}

void WinProgramTest::noData()
{
    PtyTester tester;
    QVERIFY(session->linkComPort(TestPort, tester.slavePath()));
    const QString output = files.filePath(QStringLiteral("nothing.csv"));
    const Run result =
        run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("COM7"),
             QStringLiteral("--wait"), QStringLiteral("2"), QStringLiteral("--output"), output});
    QCOMPARE(result.status, 3);
    QVERIFY(!QFileInfo::exists(output));
}

void WinProgramTest::portThatIsNotThere()
{
    QVERIFY(session->linkComPort(TestPort, QString()));
    const Run result =
        run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("COM7"),
             QStringLiteral("--output"), files.filePath(QStringLiteral("none.csv"))});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains("COM7"), result.err.constData());
    // Advice for Windows, not for Linux.
    QVERIFY2(!result.err.contains("dialout"), result.err.constData());
    QVERIFY2(!result.err.contains("/dev/"), result.err.constData());
}

void WinProgramTest::list()
{
    PtyTester tester;
    QVERIFY(session->linkComPort(TestPort, tester.slavePath()));
    const Run result = run({QStringLiteral("list")});
    QCOMPARE(result.status, 0);
    bool listed = false;
    for (const QByteArray &line : result.out.split('\n'))
        listed = listed || line.split('\t').value(0).trimmed() == "COM7";
    QVERIFY2(listed, result.out.constData());
}

void WinProgramTest::summary()
{
    const Run result =
        run({QStringLiteral("summary"),
             QStringLiteral(LUMADEX_SOURCE_DIR "/tools/testersim/sample-results.txt")});
    QCOMPARE(result.status, 0);
    QVERIFY2(result.out.contains("197 records: 186 passed, 11 failed, 0 other"),
             result.out.constData());
}

// The test report on Windows: the toolkit's PDF writer on the offscreen platform beside the
// program, and the workbook from the cross-built libxlsxwriter.
void WinProgramTest::report()
{
    const QString pdf = files.filePath(QStringLiteral("report.pdf"));
    const QString xlsx = files.filePath(QStringLiteral("report.xlsx"));
    const Run result =
        run({QStringLiteral("report"),
             QStringLiteral(LUMADEX_SOURCE_DIR "/tools/testersim/sample-results.txt"),
             QStringLiteral("--pdf"), pdf, QStringLiteral("--xlsx"), xlsx,
             QStringLiteral("--language"), QStringLiteral("de")});
    QCOMPARE(result.status, 0);
    QFile pdfFile(pdf);
    QVERIFY(pdfFile.open(QIODevice::ReadOnly));
    QVERIFY(pdfFile.read(5) == "%PDF-");
    QFile workbook(xlsx);
    QVERIFY(workbook.open(QIODevice::ReadOnly));
    QVERIFY(workbook.read(2) == "PK");
}

QTEST_GUILESS_MAIN(WinProgramTest)
#include "tst_winprogram.moc"
