// SPDX-License-Identifier: GPL-3.0-or-later
#include "nativeport.h"
#include "ptytester.h"
#include "testerprotocol.h"
#include "winserialdevice.h"

#include <QTest>

#include <functional>
#include <termios.h>

using LeftBehind = std::function<bool(PtyTester &)>;
Q_DECLARE_METATYPE(LeftBehind)

// The tester's line on a port that another program configured otherwise and left so: opening
// the port with the tester's settings overrides every one of them.
class TesterLineTest : public QObject
{
    Q_OBJECT

private slots:
    void openOverridesWhatWasLeft_data();
    void openOverridesWhatWasLeft();
};

// Changes the slave side's settings the way another program would have left them; on Linux
// the master side may set them. A pseudo-terminal refuses other character sizes and a line
// without CLOCAL or CREAD, so those cannot be left behind here.
static LeftBehind leave(const std::function<void(termios &)> &change)
{
    return [change](PtyTester &tester) {
        termios t = {};
        if (!tester.slaveTermios(&t))
            return false;
        change(t);
        return ::tcsetattr(tester.masterFd(), TCSANOW, &t) == 0;
    };
}

void TesterLineTest::openOverridesWhatWasLeft_data()
{
    QTest::addColumn<LeftBehind>("leftBehind");

    QTest::newRow("two stop bits") << leave([](termios &t) { t.c_cflag |= CSTOPB; });
    QTest::newRow("hardware flow control") << leave([](termios &t) { t.c_cflag |= CRTSCTS; });
    QTest::newRow("4800 baud") << leave([](termios &t) {
        cfsetispeed(&t, B4800);
        cfsetospeed(&t, B4800);
    });
    QTest::newRow("4800 baud, two stop bits, hardware flow control") << leave([](termios &t) {
        cfsetispeed(&t, B4800);
        cfsetospeed(&t, B4800);
        t.c_cflag |= CSTOPB | CRTSCTS;
    });
    QTest::newRow("odd parity, checked") << leave([](termios &t) {
        t.c_cflag |= PARENB | PARODD;
        t.c_iflag |= INPCK;
    });
    QTest::newRow("parity errors ignored") << leave([](termios &t) {
        t.c_cflag |= PARENB;
        t.c_iflag |= IGNPAR;
    });
#ifdef CMSPAR
    QTest::newRow("mark parity") << leave(
        [](termios &t) { t.c_cflag |= PARENB | PARODD | CMSPAR; });
#endif
    QTest::newRow("XON/XOFF both ways, any character resumes")
        << leave([](termios &t) { t.c_iflag |= IXON | IXOFF | IXANY; });
    QTest::newRow("other flow-control characters") << leave([](termios &t) {
        t.c_cc[VSTART] = 0x01;
        t.c_cc[VSTOP] = 0x02;
    });
    QTest::newRow("reads wait for bytes in the driver") << leave([](termios &t) {
        t.c_lflag &= ~tcflag_t(ICANON);
        t.c_cc[VMIN] = 5;
        t.c_cc[VTIME] = 10;
    });
    QTest::newRow("cooked line with echo and translations") << leave([](termios &t) {
        t.c_iflag |= ICRNL | INLCR | ISTRIP;
        t.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
        t.c_oflag |= OPOST;
    });
    QTest::newRow("a rate outside the standard table") << LeftBehind([](PtyTester &tester) {
        Cv::NativePort other;
        if (!other.open(tester.slavePath().toStdString()))
            return false;
        DCB dcb = {};
        if (!other.getState(&dcb))
            return false;
        dcb.BaudRate = 250000;
        return other.setState(dcb);
    });
}

void TesterLineTest::openOverridesWhatWasLeft()
{
    QFETCH(LeftBehind, leftBehind);

    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    QVERIFY(leftBehind(tester));

    Cv::WinSerialDevice device(tester.slavePath());
    device.setPortSettings(TesterProtocol::createPortSettings());
    QVERIFY2(device.open(QIODevice::ReadWrite, 50, 50), qPrintable(device.errorString()));

    // 9600 baud, 8N1, no flow control, raw bytes both ways: whatever the row left.
    termios line = {};
    QVERIFY(tester.slaveTermios(&line));
    QCOMPARE(cfgetispeed(&line), speed_t(B9600));
    QCOMPARE(cfgetospeed(&line), speed_t(B9600));
    QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(line.c_cflag & CSTOPB, tcflag_t(0));
    QCOMPARE(line.c_cflag & CRTSCTS, tcflag_t(0));
    QCOMPARE(line.c_cflag & (PARENB | PARODD), tcflag_t(0));
#ifdef CMSPAR
    QCOMPARE(line.c_cflag & CMSPAR, tcflag_t(0));
#endif
    QCOMPARE(line.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
    QCOMPARE(line.c_iflag & (IXON | IXOFF | IXANY), tcflag_t(0));
    QCOMPARE(line.c_iflag & (INPCK | IGNPAR), tcflag_t(0));
    QCOMPARE(line.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP), tcflag_t(0));
    QCOMPARE(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), tcflag_t(0));
    QCOMPARE(line.c_oflag & OPOST, tcflag_t(0));
    QCOMPARE(int(line.c_cc[VMIN]), 0);
    QCOMPARE(int(line.c_cc[VTIME]), 0);
    QCOMPARE(int(line.c_cc[VSTART]), 0x11);
    QCOMPARE(int(line.c_cc[VSTOP]), 0x13);

    // The rate as the port layer reads it back, which sees a rate outside the table too.
    Cv::NativePort reader;
    device.close();
    QVERIFY(reader.open(tester.slavePath().toStdString()));
    DCB read = {};
    QVERIFY(reader.getState(&read));
    QCOMPARE(read.BaudRate, DWORD(9600));
}

QTEST_GUILESS_MAIN(TesterLineTest)
#include "tst_testerline.moc"
