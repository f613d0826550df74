// SPDX-License-Identifier: GPL-3.0-or-later
#include "inputprobe.h"
#include "messagelog.h"
#include "portsettings.h"
#include "ptytester.h"
#include "serialdiagnostics.h"
#include "stderrcapture.h"
#include "systemname.h"
#include "winserialdevice.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <memory>
#include <termios.h>
#include <thread>
#include <unistd.h>

using Cv::WinSerialDevice;

// The open line is logged with its newline and the close line without one. Tests that compare
// log.messages() as a whole depend on this exact text.
static const QString OpenLine = QStringLiteral("Win32SerialDevice::open()\n");
static const QString CloseLine = QStringLiteral("Win32SerialDevice::close()");

// The serial device on a pseudo-terminal: open and its failures, the line settings the far end
// sees, the read and write semantics, and a line that goes away.
class WinSerialDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void openAppliesLineSettings();
    void unsetMembersKeepPortSettings();
    void openFailure_data();
    void openFailure();
    void heldPortIsRefused();
    void closeTwice();
    void idleReadTimesOut();
    void waitingBytesComeAtOnce();
    void readWithinShorterWait();
    void readReturnsWithFirstBytes();
    void writeGoesOut();
    void nameNotUtf8();
    void writeIsBoundedWhenLineStopped();
    void hangUp_data();
    void hangUp();
    void failedWriteAfterHangUp();
    void diagnosticsSwitchedOff_data();
    void diagnosticsSwitchedOff();
};

// The download's line: 9600 baud, 8N1, no flow control, DTR and RTS raised.
static PortSettings *testerLine()
{
    // Each call builds a fresh record. The tests that need flow control change one member of it
    // before handing it to the device.
    PortSettings *s = PortSettings::create();
    s->setBaudRate(9600);
    s->setByteSize(8);
    // A StopBits value of 0 shows up on the terminal as CSTOPB cleared, which
    // openAppliesLineSettings checks.
    s->setStopBits(0);
    s->setBinaryMode(1);
    s->setParityCheck(0);
    s->setParity(0);
    s->setOutxDsrFlow(0);
    s->setDsrSensitivity(0);
    s->setDtrControl(1);
    s->setOutxCtsFlow(0);
    s->setRtsControl(1);
    s->setOutX(0);
    s->setInX(0);
    s->setXonChar(17);
    s->setXoffChar(19);
    s->setEvtChar(0);
    s->setXonLim(100);
    s->setXoffLim(100);
    s->setTxContinueOnXoff(1);
    s->setErrorCharEnabled(0);
    s->setNullDiscard(0);
    s->setAbortOnError(0);
    return s;
}

void WinSerialDeviceTest::openAppliesLineSettings()
{
    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    // Start from a cooked line at another rate, as a terminal is left by default.
    termios before = {};
    QVERIFY(tester.slaveTermios(&before));
    cfsetispeed(&before, B38400);
    cfsetospeed(&before, B38400);
    // Setting these flags first means each zero check further down proves that open cleared them,
    // rather than finding them clear already.
    before.c_iflag |= ICRNL | IXON;
    before.c_lflag |= ICANON | ECHO | ISIG;
    before.c_oflag |= OPOST;
    QCOMPARE(tcsetattr(tester.masterFd(), TCSANOW, &before), 0);

    MessageLog log;
    WinSerialDevice device(tester.slavePath());
    device.setPortSettings(testerLine());
    // The two numbers are the read and write time-outs in milliseconds, as readWithinShorterWait
    // and writeIsBoundedWhenLineStopped show.
    QVERIFY2(device.open(QIODevice::ReadWrite, 50, 50), qPrintable(device.errorString()));
    QVERIFY(device.isOpen());
    QCOMPARE(log.count(OpenLine), 1);
    QCOMPARE(log.count(CloseLine), 0);
    QCOMPARE(device.lastErrorCode(), 0);

    termios line = {};
    QVERIFY(tester.slaveTermios(&line));
    // The record gives 9600 baud, eight data bits, no parity, one stop bit and no RTS/CTS. The
    // raw-mode checks after that mean bytes pass with no translation, echo, signals or line
    // buffering.
    QCOMPARE(cfgetispeed(&line), speed_t(B9600));
    QCOMPARE(cfgetospeed(&line), speed_t(B9600));
    QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    QCOMPARE(line.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
    QCOMPARE(line.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | INPCK), tcflag_t(0));
    QCOMPARE(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), tcflag_t(0));
    QCOMPARE(line.c_oflag & OPOST, tcflag_t(0));

    device.close();
    QCOMPARE(log.count(CloseLine), 1);
}

void WinSerialDeviceTest::unsetMembersKeepPortSettings()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    termios before = {};
    QVERIFY(tester.slaveTermios(&before));
    before.c_cflag |= CSTOPB | CRTSCTS;
    before.c_iflag |= IXON;
    QCOMPARE(tcsetattr(tester.masterFd(), TCSANOW, &before), 0);

    // This record sets only the rate, so members never set must leave the terminal's own flags
    // alone.
    PortSettings *rateOnly = PortSettings::create();
    rateOnly->setBaudRate(115200);
    MessageLog log;
    WinSerialDevice device(tester.slavePath());
    device.setPortSettings(rateOnly);
    QVERIFY(device.open(QIODevice::ReadWrite, 50, 50));

    termios line = {};
    QVERIFY(tester.slaveTermios(&line));
    QCOMPARE(cfgetospeed(&line), speed_t(B115200));
    // CSTOPB, CRTSCTS and IXON, set before the open, survive because the record did not set the
    // members for them.
    QCOMPARE(line.c_cflag & (CSTOPB | CRTSCTS), tcflag_t(CSTOPB | CRTSCTS));
    QCOMPARE(line.c_iflag & IXON, tcflag_t(IXON));

    // Without any record the port keeps everything, rate included.
    device.close();
    device.setPortSettings(nullptr);
    QVERIFY(device.open(QIODevice::ReadWrite, 50, 50));
    QVERIFY(tester.slaveTermios(&line));
    // 115200 is left over from the first open, which shows this open wrote no rate.
    QCOMPARE(cfgetospeed(&line), speed_t(B115200));
    QCOMPARE(line.c_cflag & (CSTOPB | CRTSCTS), tcflag_t(CSTOPB | CRTSCTS));
}

void WinSerialDeviceTest::openFailure_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("missing path") << "/nonexistent/ttyUSB9" << ENOENT;
    // A bare name with no directory also fails with ENOENT when nothing of that name exists.
    QTest::newRow("missing device name") << "ttyLumadexMissing9" << ENOENT;
    // /dev/null opens as a file but is not a terminal, so the terminal setup fails with ENOTTY.
    QTest::newRow("not a terminal") << "/dev/null" << ENOTTY;
}

void WinSerialDeviceTest::openFailure()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    const QString message = "Win32SerialDevice::open failed with error: " + QString::number(code);

    MessageLog log;
    WinSerialDevice device(name);
    // The capture starts after the device is built, so only what open writes to stderr is
    // compared.
    StderrCapture stderrCapture;
    QVERIFY(stderrCapture.isActive());
    QVERIFY(!device.open(QIODevice::ReadWrite, 50, 50));
    stderrCapture.restore();

    QVERIFY(!device.isOpen());
    // The failure goes out three ways: as text to stderr, as text in errorString(), and as a
    // number in lastErrorCode().
    QCOMPARE(stderrCapture.text(), message.toLocal8Bit());
    QCOMPARE(device.errorString(), message);
    QCOMPARE(device.lastErrorCode(), code);
    // The close line follows the open line, from the close that every failed open makes.
    QCOMPARE(log.messages(), QStringList({OpenLine, CloseLine}));
}

void WinSerialDeviceTest::heldPortIsRefused()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDevice holder(tester.slavePath());
    QVERIFY(holder.open(QIODevice::ReadWrite, 50, 50));

    WinSerialDevice second(tester.slavePath());
    StderrCapture stderrCapture;
    // A second device on a path that is already open must fail rather than share the line.
    QVERIFY(!second.open(QIODevice::ReadWrite, 50, 50));
    stderrCapture.restore();

    // EBUSY from the terminal's exclusive mode, or EWOULDBLOCK from the lock when root.
    const int code = second.lastErrorCode();
    QVERIFY2(code == EBUSY || code == EWOULDBLOCK, qPrintable(QString::number(code)));
    const QString message = "Win32SerialDevice::open failed with error: " + QString::number(code);
    QCOMPARE(second.errorString(), message);
    QCOMPARE(stderrCapture.text(), message.toLocal8Bit());
    // Each device logs one open line, and the second device's failed open logs the one close line;
    // the holder logs no close.
    QCOMPARE(log.messages(), QStringList({OpenLine, OpenLine, CloseLine}));

    // The holder is undisturbed.
    QVERIFY(holder.isOpen());
    // Two bytes sent from the master side still reach the holder's read, so the refused open left
    // the holder's line working.
    QVERIFY(tester.send("ok"));
    char buffer[8];
    QCOMPARE(holder.read(buffer, sizeof buffer), qint64(2));
}

void WinSerialDeviceTest::closeTwice()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    {
        WinSerialDevice device(tester.slavePath());
        QVERIFY(device.open(QIODevice::ReadWrite, 50, 50));
        device.close();
        QVERIFY(!device.isOpen());
        // A second close on a closed device still logs its close line, which is why the count is
        // 2.
        device.close();
        QCOMPARE(log.count(CloseLine), 2);
        // The port itself was released at the first close: another device can have it.
        WinSerialDevice next(tester.slavePath());
        QVERIFY(next.open(QIODevice::ReadWrite, 50, 50));
    }
    // Each destruction closes once more: the second device's and then this one's.
    QCOMPARE(log.count(CloseLine), 2 + 2);
}

void WinSerialDeviceTest::idleReadTimesOut()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDevice device(tester.slavePath());
    QVERIFY(device.open(QIODevice::ReadWrite, 50, 50));

    char buffer[1024];
    QElapsedTimer timer;
    timer.start();
    StderrCapture stderrCapture;
    // With no bytes arriving, read waits out the 50 ms read time-out and returns 0. The lower
    // bound of 45 allows for timer granularity and the upper bound of 3000 for a slow machine.
    QCOMPARE(device.read(buffer, sizeof buffer), qint64(0));
    const qint64 elapsed = timer.elapsed();
    stderrCapture.restore();
    QVERIFY2(elapsed >= 45 && elapsed < 3000, qPrintable(QString::number(elapsed)));
    QCOMPARE(stderrCapture.text(), QByteArray());
    QCOMPARE(device.lastErrorCode(), 0);
}

// A read with a shorter wait of its own, for a reader that has waited part of a silence;
// the reads after it wait the whole read time-out again.
void WinSerialDeviceTest::readWithinShorterWait()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDevice device(tester.slavePath());
    // A read time-out of 4000 ms makes readWithin's 100 ms wait clearly distinguishable from a
    // full read.
    QVERIFY(device.open(QIODevice::ReadWrite, 4000, 50));

    char buffer[16];
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(device.readWithin(buffer, sizeof buffer, 100), qint64(0));
    // Below 2500 ms, far under the 4000 ms read time-out, so readWithin used its own wait.
    QVERIFY2(timer.elapsed() < 2500, qPrintable(QString::number(timer.elapsed())));

    // Bytes already waiting come at once, however short the wait.
    InputProbe probe(tester.slavePath());
    // The probe opens the same slave path to count the bytes waiting there, so readWithin runs
    // only after both bytes have arrived.
    QVERIFY(probe.isOpen());
    QVERIFY(tester.send("ab"));
    QTRY_COMPARE_WITH_TIMEOUT(probe.waiting(), 2, 10000);
    QCOMPARE(device.readWithin(buffer, sizeof buffer, 0), qint64(2));
    QCOMPARE(QByteArray(buffer, 2), QByteArray("ab"));

    timer.restart();
    QCOMPARE(device.read(buffer, sizeof buffer), qint64(0));
    // A plain read afterwards waits the whole 4000 ms again, with 3900 allowing for timer slack.
    // readTimeout() still reports 4000, so readWithin did not change the stored time-out.
    QVERIFY2(timer.elapsed() >= 3900, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(device.readTimeout(), 4000);
}

void WinSerialDeviceTest::waitingBytesComeAtOnce()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDevice device(tester.slavePath());
    // A long read time-out: waiting bytes must not make the read wait for it.
    QVERIFY(device.open(QIODevice::ReadWrite, 5000, 50));

    // The 3000 bytes cycle through A to Z, so a lost, doubled or reordered byte shows in the
    // comparison.
    QByteArray data(3000, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char('A' + i % 26);
    QVERIFY(tester.send(data));

    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    char buffer[1024];
    while (received.size() < data.size() && timer.elapsed() < 20000) {
        // Each read returns at most the 1024-byte buffer and never 0, since bytes are always
        // waiting; 3000 bytes take at least three reads. The 20 s guard stops the loop if delivery
        // stalls.
        const qint64 n = device.read(buffer, sizeof buffer);
        QVERIFY(n > 0);
        QVERIFY(n <= qint64(sizeof buffer));
        received.append(buffer, n);
    }
    QCOMPARE(received, data);
    // Under 4000 ms is below the single 5000 ms read time-out, so no read waited for the time-out
    // before returning.
    QVERIFY2(timer.elapsed() < 4000, qPrintable(QString::number(timer.elapsed())));
}

void WinSerialDeviceTest::readReturnsWithFirstBytes()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDevice device(tester.slavePath());
    QVERIFY(device.open(QIODevice::ReadWrite, 10000, 50));

    // The tester answers while the read is already waiting.
    std::atomic<bool> sent(false);
    // The 100 ms sleep lets the main thread enter read before the answer is sent.
    std::thread answer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sent = tester.send("ready\r\n");
    });
    char buffer[1024];
    QElapsedTimer timer;
    timer.start();
    const qint64 n = device.read(buffer, sizeof buffer);
    const qint64 elapsed = timer.elapsed();
    answer.join();
    QVERIFY(sent);
    QVERIFY(n > 0);
    // read may return with only the first bytes, so the result must be a prefix of the answer, not
    // necessarily all of it.
    QVERIFY(QByteArray("ready\r\n").startsWith(QByteArray(buffer, int(n))));
    // 8000 ms is well below the 10000 ms read time-out, so read returned on arrival rather than at
    // the time-out.
    QVERIFY2(elapsed < 8000, qPrintable(QString::number(elapsed)));
}

void WinSerialDeviceTest::writeGoesOut()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDevice device(tester.slavePath());
    device.setPortSettings(testerLine());
    QVERIFY(device.open(QIODevice::ReadWrite, 50, 50));

    QCOMPARE(device.write("SYST:REM\r\n"), qint64(10));
    QVERIFY(tester.waitForReceived("SYST:REM\r\n", 10000));
    QCOMPARE(tester.received(), QByteArray("SYST:REM\r\n"));
}

// Port discovery keeps every byte of a name that is not UTF-8 (SystemName); the device opens
// the very file the name stands for.
void WinSerialDeviceTest::nameNotUtf8()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The link's name ends in byte 0xff, which is never valid in UTF-8, so the name can reach a
    // QString only as an escape.
    const QByteArray link = QFile::encodeName(folder.path()) + "/tty\xff";
    QCOMPARE(::symlink(QFile::encodeName(tester.slavePath()).constData(), link.constData()), 0);

    // fromBytes keeps the 0xff as an escape, so the QString still stands for exactly the link's
    // bytes.
    const QString name = SystemName::fromBytes(link);
    WinSerialDevice device(name);
    QCOMPARE(device.devicePath(), name);
    device.setPortSettings(testerLine());
    // open must turn the name back into the same bytes to reach the link and, through it, the
    // tester's slave.
    QVERIFY2(device.open(QIODevice::ReadWrite, 50, 50), qPrintable(device.errorString()));
    QCOMPARE(device.write("SYST:REM\r\n"), qint64(10));
    QVERIFY(tester.waitForReceived("SYST:REM\r\n", 10000));
}

void WinSerialDeviceTest::writeIsBoundedWhenLineStopped()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDevice device(tester.slavePath());
    PortSettings *flow = testerLine();
    // OutX 1 turns on XON/XOFF output flow control, so the far end's stop byte halts the device's
    // output.
    flow->setOutX(1);
    device.setPortSettings(flow);
    QVERIFY(device.open(QIODevice::ReadWrite, 50, 50));

    // XOFF from the far end stops the output. A write must give up after its time-out plus
    // 1 ms per byte, successfully, with what the port accepted: here nothing.
    QVERIFY(tester.send("\x13"));
    QByteArray block(100, 'x');
    qint64 written = -1;
    qint64 elapsed = 0;
    // The XOFF may still be on its way through the terminal when the first write starts.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QElapsedTimer timer;
        timer.start();
        written = device.write(block);
        elapsed = timer.elapsed();
        if (written == 0)
            break;
        tester.readAvailable();
    }
    QCOMPARE(written, qint64(0));
    // A 50 ms write time-out plus 100 bytes at 1 ms each gives 150 ms. The bound of 140 allows for
    // timer slack, and 5000 bounds a slow machine.
    QVERIFY2(elapsed >= 140 && elapsed < 5000, qPrintable(QString::number(elapsed)));

    tester.clearReceived();
    // Byte 0x11, the XonChar 17, resumes output, after which the whole 15-byte command goes out.
    QVERIFY(tester.send("\x11"));
    QCOMPARE(device.write("MEM:DATA? ALL\r\n"), qint64(15));
    QVERIFY(tester.waitForReceived("MEM:DATA? ALL\r\n", 10000));
}

void WinSerialDeviceTest::hangUp_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("before data") << QByteArray();
    QTest::newRow("after data") << QByteArray("A1,41.7,9.12\r\n");
}

void WinSerialDeviceTest::hangUp()
{
    QFETCH(QByteArray, before);
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDevice device(tester.slavePath());
    QVERIFY(device.open(QIODevice::ReadWrite, 50, 50));

    char buffer[1024];
    QByteArray received;
    if (!before.isEmpty()) {
        QVERIFY(tester.send(before));
        // Reads until all the sent bytes are in; a read returning 0 after its time-out just loops
        // again.
        while (received.size() < before.size()) {
            const qint64 n = device.read(buffer, sizeof buffer);
            QVERIFY(n >= 0);
            received.append(buffer, n);
        }
        QCOMPARE(received, before);
    }

    // After the hang-up a read fails with -1 and errno EIO, reported in the same three ways as a
    // failed open.
    tester.hangUp();
    const QString message =
        "Win32SerialDevice::readData failed with error: " + QString::number(EIO);
    StderrCapture stderrCapture;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(device.read(buffer, sizeof buffer), qint64(-1));
    const qint64 elapsed = timer.elapsed();
    stderrCapture.restore();
    QCOMPARE(device.errorString(), message);
    QCOMPARE(device.lastErrorCode(), EIO);
    QCOMPARE(stderrCapture.text(), message.toLocal8Bit());
    // The loss is seen at once, not after the read time-out.
    QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
    // It stays lost; the port remains open until closed.
    QCOMPARE(device.read(buffer, sizeof buffer), qint64(-1));
    QVERIFY(device.isOpen());
}

void WinSerialDeviceTest::failedWriteAfterHangUp()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDevice device(tester.slavePath());
    QVERIFY(device.open(QIODevice::ReadWrite, 50, 50));
    tester.hangUp();

    const QString message =
        "Win32SerialDevice::writeData failed with error: " + QString::number(EIO);
    StderrCapture stderrCapture;
    QCOMPARE(device.write("SYST:REM\r\n"), qint64(-1));
    stderrCapture.restore();
    QCOMPARE(device.errorString(), message);
    QCOMPARE(stderrCapture.text(), message.toLocal8Bit());
    // The same text goes to the debug output as well.
    QCOMPARE(log.count(message), 1);
}

enum class Failure { Open, Read, Write };

// The serial layer's diagnostics switched off while it exists, on again however a test ends.
struct DiagnosticsOff
{
    DiagnosticsOff() { SerialDiagnostics::setEnabled(false); }
    // Switching back on in the destructor restores the diagnostics even when a failed QCOMPARE
    // returns from the test early.
    ~DiagnosticsOff() { SerialDiagnostics::setEnabled(true); }
    DiagnosticsOff(const DiagnosticsOff &) = delete;
    DiagnosticsOff &operator=(const DiagnosticsOff &) = delete;
};
Q_DECLARE_METATYPE(Failure)

void WinSerialDeviceTest::diagnosticsSwitchedOff_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("open") << Failure::Open
                          << "Win32SerialDevice::open failed with error: " +
                                 QString::number(ENOENT);
    QTest::newRow("read") << Failure::Read
                          << "Win32SerialDevice::readData failed with error: " +
                                 QString::number(EIO);
    QTest::newRow("write") << Failure::Write
                           << "Win32SerialDevice::writeData failed with error: " +
                                  QString::number(EIO);
}

// Switched off, the layer writes nothing of its own, neither the debug lines nor its failures;
// the device still keeps the failure for its user.
void WinSerialDeviceTest::diagnosticsSwitchedOff()
{
    QFETCH(Failure, failure);
    QFETCH(QString, message);

    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    StderrCapture stderrCapture;
    QVERIFY(stderrCapture.isActive());
    // Declared after the log and the capture, it is destroyed first, so diagnostics come back on
    // before those are torn down.
    const DiagnosticsOff off;
    {
        // The inner scope makes the device's destruction, and its close, happen while diagnostics
        // are still off, so those lines are also checked to be absent.
        WinSerialDevice device(failure == Failure::Open ? QStringLiteral("/nonexistent/ttyUSB9")
                                                        : tester.slavePath());
        const bool opened = device.open(QIODevice::ReadWrite, 50, 50);
        QCOMPARE(opened, failure != Failure::Open);
        tester.hangUp();
        char buffer[16];
        if (failure == Failure::Read)
            QCOMPARE(device.read(buffer, sizeof buffer), qint64(-1));
        if (failure == Failure::Write)
            QCOMPARE(device.write("SYST:REM\r\n"), qint64(-1));
        // errorString() still holds the failure, though nothing was printed or logged.
        QCOMPARE(device.errorString(), message);
    }
    stderrCapture.restore();

    QCOMPARE(stderrCapture.text(), QByteArray());
    QCOMPARE(log.messages(), QStringList());
}

QTEST_GUILESS_MAIN(WinSerialDeviceTest)
#include "tst_winserialdevice.moc"
