// SPDX-License-Identifier: GPL-3.0-or-later
#include "portenumeration.h"
#include "ptytester.h"
#include "wineprobe.h"

#include <QFileInfo>
#include <QTest>

#include <memory>
#include <termios.h>

// The Windows serial port and port discovery, cross-built with MinGW-w64 and run under Wine:
// the probe program drives the Windows layer, this test plays the tester on the
// pseudo-terminal that Wine's COM7 leads to, and judges.
//
// Wine differs from Windows in ways these tests must not assert (they need a real machine):
// - a read returns at the total time-out or with a full buffer, not at the first byte;
// - a second open of a port succeeds, since Wine does not enforce the share mode;
// - a far end that is gone reads as silence; only ClearCommError and GetCommState fail, with
//   ERROR_NOT_READY, which the layer turns into a failed read, as Windows drivers report it.
class WinLayerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void devicePath_data();
    void devicePath();
    void errorKind_data();
    void errorKind();
    void missingPort_data();
    void missingPort();
    void lineSettings_data();
    void lineSettings();
    void commandLines();
    void reply_data();
    void reply();
    void emptyReadAfterTimeout_data();
    void emptyReadAfterTimeout();
    void lostLine();
    void enumeration_data();
    void enumeration();
    void cleanupTestCase();

private:
    // A probe with COM7 opened on a fresh pseudo-terminal and configured for the tester.
    bool openTesterLine(WineProbe &probe, PtyTester &tester, int readTimeout = 50,
                        const QStringList &line = {QStringLiteral("9600"), QStringLiteral("8"),
                                                   QStringLiteral("0"), QStringLiteral("0")});

    std::unique_ptr<WineSession> session;
};

static const char ProbePath[] = LUMADEX_WIN_PROBE;
static const int TestPort = 7; // never 1: Wine ties COM1 to the machine's /dev/ttyS0
static const char TestPortPath[] = "\\\\.\\COM7";

// The Windows error codes the layer meets.
enum WindowsError : int {
    FileNotFound = 2,
    PathNotFound = 3,
    AccessDenied = 5,
    NotReady = 21,
    GeneralFailure = 31,
    SharingViolation = 32,
    DeviceNotThere = 55,
    InvalidName = 123,
    Busy = 170,
    DeviceRemoved = 1617,
};

void WinLayerTest::initTestCase()
{
    if (QByteArray(ProbePath).isEmpty())
        QSKIP("Windows layer not tested: MinGW-w64 or Wine is not installed (scripts/deps.sh "
              "installs g++-mingw-w64-x86-64, wine and wine64)");
    QVERIFY2(QFileInfo::exists(ProbePath), ProbePath);
    session = std::make_unique<WineSession>();
    QVERIFY2(session->start(LUMADEX_WINE, LUMADEX_WINESERVER), qPrintable(session->errorString()));
}

void WinLayerTest::cleanupTestCase()
{
    session.reset();
}

bool WinLayerTest::openTesterLine(WineProbe &probe, PtyTester &tester, int readTimeout,
                                  const QStringList &line)
{
    if (!tester.isOpen() || !session->linkComPort(TestPort, tester.slavePath())) {
        qWarning("no pseudo-terminal behind COM%d: %s", TestPort, qPrintable(tester.errorString()));
        return false;
    }
    if (!probe.start()) {
        qWarning("%s", qPrintable(probe.errorString()));
        return false;
    }
    const QStringList opened = probe.command({QStringLiteral("open"), TestPortPath});
    if (opened != QStringList{QStringLiteral("opened")}) {
        qWarning("open: %s", qPrintable(opened.join(QLatin1Char(' '))));
        return false;
    }
    const QStringList configured =
        probe.command(QStringList{QStringLiteral("configure"), QString::number(readTimeout),
                                  QStringLiteral("50")} +
                      line);
    if (configured != QStringList{QStringLiteral("configured")}) {
        qWarning("configure: %s", qPrintable(configured.join(QLatin1Char(' '))));
        return false;
    }
    return true;
}

void WinLayerTest::devicePath_data()
{
    QTest::addColumn<QString>("portName");
    QTest::addColumn<QString>("path");
    QTest::newRow("COM3") << "COM3"
                          << "\\\\.\\COM3";
    QTest::newRow("COM12 needs the device namespace") << "COM12"
                                                      << "\\\\.\\COM12";
    QTest::newRow("already in the namespace") << "\\\\.\\COM12"
                                              << "\\\\.\\COM12";
    QTest::newRow("only a prefix alike") << "\\\\?\\COM4"
                                         << "\\\\.\\\\\\?\\COM4";
    QTest::newRow("empty") << ""
                           << "";
}

void WinLayerTest::devicePath()
{
    QFETCH(QString, portName);
    QFETCH(QString, path);
    WineProbe probe(*session, ProbePath);
    QVERIFY2(probe.start(), qPrintable(probe.errorString()));
    QCOMPARE(probe.command({QStringLiteral("path"), portName}),
             (QStringList{QStringLiteral("path"), path}));
}

void WinLayerTest::errorKind_data()
{
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("kind");
    // A port held by another program is refused as "access denied" on Windows.
    QTest::newRow("busy") << QList<int>{AccessDenied, SharingViolation, Busy} << "busy";
    QTest::newRow("not found") << QList<int>{FileNotFound, PathNotFound, DeviceNotThere,
                                             InvalidName, DeviceRemoved}
                               << "notfound";
    QTest::newRow("other") << QList<int>{0, NotReady, GeneralFailure} << "other";
}

void WinLayerTest::errorKind()
{
    QFETCH(QList<int>, codes);
    QFETCH(QString, kind);
    WineProbe probe(*session, ProbePath);
    QVERIFY2(probe.start(), qPrintable(probe.errorString()));
    for (int code : codes) {
        QCOMPARE(probe.command({QStringLiteral("classify"), QString::number(code)}),
                 (QStringList{QStringLiteral("kind"), kind}));
    }
}

void WinLayerTest::missingPort_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("danglingLink");
    QTest::newRow("no such port") << "\\\\.\\COM8" << false;
    QTest::newRow("plain name") << "COM8" << false;
    QTest::newRow("adapter unplugged, its device gone") << "\\\\.\\COM8" << true;
}

void WinLayerTest::missingPort()
{
    QFETCH(QString, path);
    QFETCH(bool, danglingLink);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(session->linkComPort(8, danglingLink ? dir.filePath("ttyUSB9") : QString()));

    WineProbe probe(*session, ProbePath);
    QVERIFY2(probe.start(), qPrintable(probe.errorString()));
    QCOMPARE(probe.command({QStringLiteral("open"), path}),
             (QStringList{QStringLiteral("failed"), QString::number(FileNotFound),
                          QStringLiteral("notfound")}));
    QVERIFY(session->linkComPort(8, QString()));
}

void WinLayerTest::lineSettings_data()
{
    QTest::addColumn<speed_t>("startSpeed");
    QTest::addColumn<tcflag_t>("startCflag");
    QTest::addColumn<bool>("startCooked");
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<speed_t>("speed");
    QTest::addColumn<tcflag_t>("format");

    // A pseudo-terminal always keeps 8 data bits and drops the parity enable, so the format
    // shows here through the stop bits and the odd-parity flag only.
    const QStringList tester = {"9600", "8", "0", "0"};
    QTest::newRow("tester's line from a cooked 4800 baud terminal")
        << speed_t(B4800) << tcflag_t(CSTOPB | PARODD) << true << tester << speed_t(B9600)
        << tcflag_t(0);
    QTest::newRow("tester's line from another program's raw 115200")
        << speed_t(B115200) << tcflag_t(CSTOPB) << false << tester << speed_t(B9600) << tcflag_t(0);
    QTest::newRow("19200, odd parity, two stop bits really go through")
        << speed_t(B9600) << tcflag_t(0) << true << QStringList{"19200", "8", "1", "2"}
        << speed_t(B19200) << tcflag_t(CSTOPB | PARODD);
}

void WinLayerTest::lineSettings()
{
    QFETCH(speed_t, startSpeed);
    QFETCH(tcflag_t, startCflag);
    QFETCH(bool, startCooked);
    QFETCH(QStringList, line);
    QFETCH(speed_t, speed);
    QFETCH(tcflag_t, format);

    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    termios before = {};
    QVERIFY(tester.slaveTermios(&before));
    if (!startCooked)
        cfmakeraw(&before);
    else
        before.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    before.c_iflag |= IXON | ICRNL;
    before.c_cflag = (before.c_cflag & ~tcflag_t(PARODD | CSTOPB)) | startCflag;
    cfsetispeed(&before, startSpeed);
    cfsetospeed(&before, startSpeed);
    QCOMPARE(tcsetattr(tester.masterFd(), TCSANOW, &before), 0);

    WineProbe probe(*session, ProbePath);
    QVERIFY(openTesterLine(probe, tester, 50, line));

    // What the far end sees while the port is open.
    termios after = {};
    QVERIFY(tester.slaveTermios(&after));
    QCOMPARE(cfgetospeed(&after), speed);
    QCOMPARE(cfgetispeed(&after), speed);
    QCOMPARE(after.c_cflag & (PARODD | CSTOPB), format);
    QCOMPARE(after.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(after.c_cflag & CRTSCTS, tcflag_t(0));
    // Raw: no line editing, echo, signals or translation either way, no software handshake.
    QCOMPARE(after.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), tcflag_t(0));
    QCOMPARE(after.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP), tcflag_t(0));
    QCOMPARE(after.c_oflag & OPOST, tcflag_t(0));
}

void WinLayerTest::commandLines()
{
    PtyTester tester;
    WineProbe probe(*session, ProbePath);
    QVERIFY(openTesterLine(probe, tester));

    const QByteArray first = "SYST:REM\r\n";
    const QByteArray second = "MEM:DATA? ALL\r\n";
    QCOMPARE(probe.command({QStringLiteral("write"), QString::fromLatin1(first.toHex())}),
             (QStringList{QStringLiteral("wrote"), QString::number(first.size())}));
    QCOMPARE(probe.command({QStringLiteral("write"), QString::fromLatin1(second.toHex())}),
             (QStringList{QStringLiteral("wrote"), QString::number(second.size())}));
    QVERIFY(tester.waitForReceivedCount(int(first.size() + second.size()), 10000));
    QCOMPARE(tester.received(), first + second);
}

void WinLayerTest::reply_data()
{
    QTest::addColumn<QByteArray>("reply");

    QByteArray text;
    for (int i = 1; text.size() < 3000; ++i)
        text += "No," + QByteArray::number(i) + ",2024-04-08,773.7,5.85,PASS\r\n";
    text.truncate(3000);
    // Every byte value, the flow-control characters, CR, LF and NUL among them.
    QByteArray binary;
    for (int i = 0; i < 3000; ++i)
        binary += char((i * 7 + i / 256) & 0xff);

    QTest::newRow("3000 bytes of results") << text;
    QTest::newRow("3000 bytes, every value") << binary;
    QTest::newRow("one byte") << QByteArray("\x13");
    QTest::newRow("exactly one read") << text.left(1024);
}

void WinLayerTest::reply()
{
    QFETCH(QByteArray, reply);
    PtyTester tester;
    WineProbe probe(*session, ProbePath);
    QVERIFY(openTesterLine(probe, tester));

    // Sent back to back, as the tester does: the first silence after data ends the reading.
    QVERIFY2(tester.send(reply), qPrintable(tester.errorString()));
    const QStringList collected =
        probe.command({QStringLiteral("collect"), QStringLiteral("1024"),
                       QString::number(reply.size()), QStringLiteral("400")});
    QCOMPARE(collected.size(), 4);
    QCOMPARE(collected.at(0), QStringLiteral("collected"));
    QCOMPARE(collected.at(3), QStringLiteral("complete"));
    QCOMPARE(QByteArray::fromHex(collected.at(2).toLatin1()), reply);
    qsizetype total = 0;
    for (const QString &size : collected.at(1).split(QLatin1Char(','))) {
        QVERIFY2(size.toInt() > 0 && size.toInt() <= 1024, qPrintable(collected.at(1)));
        total += size.toInt();
    }
    QCOMPARE(total, reply.size());
}

void WinLayerTest::emptyReadAfterTimeout_data()
{
    QTest::addColumn<int>("timeoutMs");
    QTest::newRow("the device's 50 ms") << 50;
    QTest::newRow("300 ms") << 300;
}

void WinLayerTest::emptyReadAfterTimeout()
{
    QFETCH(int, timeoutMs);
    PtyTester tester;
    WineProbe probe(*session, ProbePath);
    QVERIFY(openTesterLine(probe, tester, timeoutMs));

    const QStringList result = probe.command({QStringLiteral("read"), QStringLiteral("1024")});
    QCOMPARE(result.size(), 4);
    QCOMPARE(result.at(0), QStringLiteral("read"));
    QCOMPARE(result.at(1), QStringLiteral("0"));
    // Never sooner than the time-out (less the clock's granularity); a stalled machine may
    // make it later.
    const int elapsed = result.at(2).toInt();
    QVERIFY2(elapsed >= timeoutMs - 16, qPrintable(result.at(2)));
    QVERIFY2(elapsed < timeoutMs + 10000, qPrintable(result.at(2)));
}

void WinLayerTest::lostLine()
{
    PtyTester tester;
    WineProbe probe(*session, ProbePath);
    QVERIFY(openTesterLine(probe, tester));

    QVERIFY(tester.send("abc"));
    QCOMPARE(probe.command({QStringLiteral("collect"), QStringLiteral("1024"),
                            QStringLiteral("100"), QStringLiteral("400")}),
             (QStringList{QStringLiteral("collected"), QStringLiteral("3"),
                          QStringLiteral("616263"), QStringLiteral("silence")}));

    // The adapter is unplugged: the next read fails, it does not read as silence.
    tester.hangUp();
    const QStringList result = probe.command({QStringLiteral("read"), QStringLiteral("1024")});
    QVERIFY2(!result.isEmpty(), "no reply");
    QCOMPARE(result.at(0), QStringLiteral("failed"));
    QCOMPARE(result.value(1), QString::number(NotReady));
}

void WinLayerTest::enumeration_data()
{
    QTest::addColumn<QString>("friendlyName");
    QTest::addColumn<QString>("hardwareIds");
    QTest::addColumn<QString>("portName");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("devicePath");
    QTest::addColumn<int>("vendorId");
    QTest::addColumn<int>("productId");

    QTest::newRow("USB adapter") << "USB Serial Port (COM7)"
                                 << "FTDIBUS\\COMPORT&VID_0403&PID_6001"
                                 << "COM7" << true << "COM7" << 0x0403 << 0x6001;
    QTest::newRow("non-ASCII name, first of two IDs counts")
        << QString::fromUtf8("Port série USB (COM12)")
        << "USB\\VID_1A86&PID_7523&REV_0254|USB\\VID_FFFF&PID_FFFF"
        << "COM12" << true << "\\\\.\\COM12" << 0x1a86 << 0x7523;
    QTest::newRow("built-in port, no USB IDs") << "Communications Port (COM9)"
                                               << "ACPI\\PNP0501"
                                               << "COM9" << true << "COM9" << 0 << 0;
    QTest::newRow("printer port") << "Printer Port (LPT1)"
                                  << "ACPI\\PNP0400"
                                  << "LPT1" << false << "" << 0 << 0;
    QTest::newRow("no PortName") << "Unnamed Port"
                                 << "ROOT\\UNNAMED"
                                 << "" << false << "" << 0 << 0;
}

void WinLayerTest::enumeration()
{
    QFETCH(QString, friendlyName);
    QFETCH(QString, hardwareIds);
    QFETCH(QString, portName);
    QFETCH(bool, listed);
    QFETCH(QString, devicePath);
    QFETCH(int, vendorId);
    QFETCH(int, productId);

    WineProbe probe(*session, ProbePath);
    QVERIFY2(probe.start(), qPrintable(probe.errorString()));
    QCOMPARE(probe.command({QStringLiteral("add-device"), friendlyName, hardwareIds, portName}),
             QStringList{QStringLiteral("added")});

    // What the device-setup service gives back, as the toolkit side receives it.
    QList<PortEnumeration::DeviceRecord> devices;
    QStringList reply = probe.command({QStringLiteral("list")});
    while (reply.value(0) == QLatin1String("device")) {
        QCOMPARE(reply.size(), 6);
        PortEnumeration::DeviceRecord device;
        device.friendlyName = reply.at(1);
        device.physicalName = reply.at(2);
        device.enumeratorName = reply.at(3);
        device.hardwareIds = reply.at(4).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        device.portName = reply.at(5);
        devices.append(device);
        reply = probe.nextReply();
    }
    QCOMPARE(reply, (QStringList{QStringLiteral("end"), QString::number(devices.size())}));

    const auto ours = std::find_if(devices.cbegin(), devices.cend(), [&](const auto &device) {
        return device.friendlyName == friendlyName;
    });
    QVERIFY2(ours != devices.cend(), "the registered device is not listed");
    QCOMPARE(ours->portName, portName);
    QCOMPARE(ours->hardwareIds, hardwareIds.split(QLatin1Char('|')));

    QList<PortInfo> ports;
    PortEnumeration::appendComPorts(devices, ports);
    const auto port = std::find_if(ports.cbegin(), ports.cend(), [&](const PortInfo &info) {
        return info.friendlyName == friendlyName;
    });
    QCOMPARE(port != ports.cend(), listed);
    if (listed) {
        QCOMPARE(port->portName, portName);
        QCOMPARE(port->devicePath, devicePath);
        QCOMPARE(port->vendorId, vendorId);
        QCOMPARE(port->productId, productId);
    }

    // Removed again, the device is no longer present.
    QCOMPARE(probe.command({QStringLiteral("remove-devices")}),
             (QStringList{QStringLiteral("removed"), QStringLiteral("1")}));
    reply = probe.command({QStringLiteral("list")});
    while (reply.value(0) == QLatin1String("device")) {
        QVERIFY(reply.value(1) != friendlyName);
        reply = probe.nextReply();
    }
    QCOMPARE(reply.value(0), QStringLiteral("end"));
}

QTEST_APPLESS_MAIN(WinLayerTest)
#include "tst_winlayer.moc"
