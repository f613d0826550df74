// SPDX-License-Identifier: GPL-3.0-or-later
#include "nativeport.h"
#include "ptytester.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using Cv::NativePort;
using Cv::PortErrorKind;

// The Linux port layer: port naming, error classes, the translation between the control block
// and the terminal's settings, and the exclusive open.
class NativePortTest : public QObject
{
    Q_OBJECT

private slots:
    void devicePath_data();
    void devicePath();
    void errorKind_data();
    void errorKind();
    void ownerGroup();
    void openFailure_data();
    void openFailure();
    void secondOpenIsRefused();
    void reopenAfterClose();
    void rateRoundTrip_data();
    void rateRoundTrip();
    void readsWhatThePortHas();
    void rejectsImpossibleFormat_data();
    void rejectsImpossibleFormat();
};

// Returns a control block with every byte zeroed and only the length member filled in, so each
// test starts from a known record and any member a read leaves alone stays at zero or at what the
// test put there.
static DCB blankBlock()
{
    DCB dcb;
    std::memset(&dcb, 0, sizeof dcb);
    dcb.DCBlength = sizeof(DCB);
    return dcb;
}

// Builds an 8-N-1 line at the given rate, with binary mode, DTR and RTS raised, and DC1/DC3 as the
// XON/XOFF characters; rejectsImpossibleFormat starts from this and overwrites only the format
// members and the rate.
static DCB lineAt(DWORD rate)
{
    DCB dcb = blankBlock();
    dcb.BaudRate = rate;
    dcb.fBinary = 1;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.XonChar = 17;
    dcb.XoffChar = 19;
    return dcb;
}

// Bare and nested names get "/dev/" in front, an absolute path passes through unchanged, and an
// empty name must stay empty rather than turn into "/dev/".
void NativePortTest::devicePath_data()
{
    QTest::addColumn<QString>("portName");
    QTest::addColumn<QString>("path");
    QTest::newRow("adapter name") << "ttyUSB0"
                                  << "/dev/ttyUSB0";
    QTest::newRow("nested name") << "serial/by-id/usb-x"
                                 << "/dev/serial/by-id/usb-x";
    QTest::newRow("absolute path") << "/dev/pts/7"
                                   << "/dev/pts/7";
    QTest::newRow("empty") << ""
                           << "";
}

void NativePortTest::devicePath()
{
    QFETCH(QString, portName);
    QFETCH(QString, path);
    QCOMPARE(QString::fromStdString(Cv::nativeDevicePath(portName.toStdString())), path);
}

// The lock in secondOpenIsRefused may fail with either EBUSY or EWOULDBLOCK, so both must fall in
// Busy; a code of 0, like any errno not listed, falls in Other.
void NativePortTest::errorKind_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<PortErrorKind>("kind");
    QTest::newRow("EACCES") << EACCES << PortErrorKind::PermissionDenied;
    QTest::newRow("EPERM") << EPERM << PortErrorKind::PermissionDenied;
    QTest::newRow("EBUSY") << EBUSY << PortErrorKind::Busy;
    QTest::newRow("EWOULDBLOCK") << EWOULDBLOCK << PortErrorKind::Busy;
    QTest::newRow("ENOENT") << ENOENT << PortErrorKind::NotFound;
    QTest::newRow("ENODEV") << ENODEV << PortErrorKind::NotFound;
    QTest::newRow("ENXIO") << ENXIO << PortErrorKind::NotFound;
    QTest::newRow("EIO") << EIO << PortErrorKind::Other;
    QTest::newRow("ENOTTY") << ENOTTY << PortErrorKind::Other;
    QTest::newRow("none") << 0 << PortErrorKind::Other;
}

void NativePortTest::errorKind()
{
    QFETCH(int, code);
    QFETCH(PortErrorKind, kind);
    QCOMPARE(Cv::classifyPortError(code), kind);
}

// The expected group name is read independently here, by stat on the pty's slave and getgrgid on
// its group id, and then compared with portOwnerGroup.
void NativePortTest::ownerGroup()
{
    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(tester.slavePath()).constData(), &info), 0);
    const group *owner = ::getgrgid(info.st_gid);
    // getgrgid returns null when the id has no group entry, so the test stops here rather than
    // read gr_name through a null pointer.
    QVERIFY(owner);
    QCOMPARE(Cv::portOwnerGroup(tester.slavePath().toStdString()), std::string(owner->gr_name));

    // A path that does not exist and an empty path must both give an empty name rather than fail.
    QCOMPARE(Cv::portOwnerGroup("/nonexistent/ttyUSB9"), std::string());
    QCOMPARE(Cv::portOwnerGroup(std::string()), std::string());
}

// Each row names an entry inside a fresh temporary directory and the errno that the failed open
// must leave in lastError; a regular file exists but is no terminal, so it must be refused with
// ENOTTY.
void NativePortTest::openFailure_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<int>("error");
    QTest::newRow("missing") << "ttyUSB9" << ENOENT;
    QTest::newRow("plain file, not a terminal") << "file" << ENOTTY;
    QTest::newRow("directory") << "dir" << EISDIR;
}

void NativePortTest::openFailure()
{
    QFETCH(QString, relativePath);
    QFETCH(int, error);

    // QTemporaryDir removes the directory when it goes out of scope; both the file and the
    // subdirectory are created for every row, so rows differ only in the name they open.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(dir.path()).mkdir("dir"));

    NativePort port;
    // Besides failing, the open must leave the port closed, so a failed open never counts as an
    // open port.
    QVERIFY(!port.open(dir.filePath(relativePath).toStdString()));
    QVERIFY(!port.isOpen());
    QCOMPARE(port.lastError(), error);
}

void NativePortTest::secondOpenIsRefused()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    NativePort first;
    // The first NativePort holds the slave open for the rest of the test, which the second opener
    // must run into.
    QVERIFY(first.open(tester.slavePath().toStdString()));

    // As root the terminal's exclusive mode lets a second opener in; the lock turns it away.
    NativePort second;
    QVERIFY(!second.open(tester.slavePath().toStdString()));
    QVERIFY2(second.lastError() == EBUSY || second.lastError() == EWOULDBLOCK,
             qPrintable(QString::number(second.lastError())));
    QCOMPARE(Cv::classifyPortError(second.lastError()), PortErrorKind::Busy);
    QVERIFY(!second.isOpen());
}

#ifdef TIOCGEXCL
// Whether the terminal carries the exclusive mark: 1 or 0, or -1 when that cannot be told. The
// mark turns a second opener away unless it runs as root, which may then ask for it.
static int exclusiveMark(const QString &path)
{
    // O_NOCTTY keeps the pty from becoming the test's controlling terminal, and O_NONBLOCK keeps
    // the open from waiting; an EBUSY here means the exclusive mark turned this opener away, so it
    // counts as marked.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd == -1)
        return errno == EBUSY ? 1 : -1;
    int marked = 0;
    // TIOCGEXCL stores a nonzero value in marked when the mark is set; if the ioctl fails, the
    // state is reported as unknown (-1).
    const int rc = ::ioctl(fd, TIOCGEXCL, &marked);
    ::close(fd);
    return rc == -1 ? -1 : (marked != 0 ? 1 : 0);
}
#endif

// Open must set the exclusive mark and close must clear it, checked directly where TIOCGEXCL
// exists and then through a second NativePort opening the same slave.
void NativePortTest::reopenAfterClose()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    NativePort port;
    QVERIFY(port.open(tester.slavePath().toStdString()));
#ifdef TIOCGEXCL
    // The mark must be present while the port is open.
    QCOMPARE(exclusiveMark(tester.slavePath()), 1);
#endif
    port.close();
    QVERIFY(!port.isOpen());
#ifdef TIOCGEXCL
    // Root would pass a mark left behind, so the reopen below alone cannot tell.
    QCOMPARE(exclusiveMark(tester.slavePath()), 0);
#endif
    // The exclusive mark is cleared, or a later opener would be turned away.
    NativePort next;
    QVERIFY2(next.open(tester.slavePath().toStdString()),
             qPrintable(QString::number(next.lastError())));
}

// Standard rates and rates outside the standard table (31250, 250000) must both come back from
// getState exactly as they were written, not as some nearby rate.
void NativePortTest::rateRoundTrip_data()
{
    QTest::addColumn<quint32>("rate");
    QTest::newRow("9600") << 9600u;
    QTest::newRow("115200") << 115200u;
    QTest::newRow("300") << 300u;
    QTest::newRow("31250, not in the standard table") << 31250u;
    QTest::newRow("250000, not in the standard table") << 250000u;
}

void NativePortTest::rateRoundTrip()
{
    QFETCH(quint32, rate);
    PtyTester tester;
    QVERIFY(tester.isOpen());
    NativePort port;
    QVERIFY(port.open(tester.slavePath().toStdString()));
    QVERIFY2(port.setState(lineAt(rate)), qPrintable(QString::number(port.lastError())));

    // The read starts from a zeroed block, so the compares below see only what getState wrote.
    DCB read = blankBlock();
    QVERIFY(port.getState(&read));
    QCOMPARE(read.BaudRate, rate);
    QCOMPARE(int(read.ByteSize), 8);
    QCOMPARE(int(read.Parity), int(NOPARITY));
    QCOMPARE(int(read.StopBits), int(ONESTOPBIT));
}

void NativePortTest::readsWhatThePortHas()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    NativePort port;
    QVERIFY(port.open(tester.slavePath().toStdString()));

    // Another program left the line at 4800 baud, two stop bits, XON/XOFF both ways and
    // RTS/CTS; the master side changes the slave's settings.
    termios t = {};
    // The slave's current settings are read first, so only the flags changed below differ from
    // what the pty already had.
    QVERIFY(tester.slaveTermios(&t));
    cfsetispeed(&t, B4800);
    cfsetospeed(&t, B4800);
    t.c_cflag |= CSTOPB | CRTSCTS;
    t.c_iflag |= IXON | IXOFF;
    t.c_cc[VSTART] = 0x11;
    t.c_cc[VSTOP] = 0x13;
    // The change goes through the master descriptor, apart from the NativePort, and takes effect
    // at once with TCSANOW.
    QCOMPARE(tcsetattr(tester.masterFd(), TCSANOW, &t), 0);

    DCB read = blankBlock();
    read.XonLim = 123; // nothing on this system holds it: it keeps what the record had
    QVERIFY(port.getState(&read));
    QCOMPARE(read.BaudRate, DWORD(4800));
    QCOMPARE(int(read.StopBits), int(TWOSTOPBITS));
    QCOMPARE(read.fOutX, DWORD(1));
    QCOMPARE(read.fInX, DWORD(1));
    // CRTSCTS on the line must show up both as CTS output flow and as RTS handshake in the block.
    QCOMPARE(read.fOutxCtsFlow, DWORD(1));
    QCOMPARE(read.fRtsControl, RTS_CONTROL_HANDSHAKE);
    QCOMPARE(int(read.XonChar), 0x11);
    QCOMPARE(int(read.XoffChar), 0x13);
    QCOMPARE(int(read.XonLim), 123);

    // Written back unchanged, the line stays as it was, now in raw mode.
    QVERIFY(port.setState(read));
    termios after = {};
    QVERIFY(tester.slaveTermios(&after));
    QCOMPARE(cfgetospeed(&after), speed_t(B4800));
    QCOMPARE(after.c_cflag & (CSTOPB | CRTSCTS), tcflag_t(CSTOPB | CRTSCTS));
    QCOMPARE(after.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    // Raw mode clears canonical input, echo and signal characters.
    QCOMPARE(after.c_lflag & (ICANON | ECHO | ISIG), tcflag_t(0));
    // CLOCAL must be set, so the line ignores the modem control lines.
    QCOMPARE(after.c_cflag & CLOCAL, tcflag_t(CLOCAL));
}

// Each row puts one impossible value into an otherwise valid 8-N-1 line at 9600 (nine data bits,
// parity code 5, stop-bit code 3, or a rate of 0), and setState must refuse it with EINVAL.
void NativePortTest::rejectsImpossibleFormat_data()
{
    QTest::addColumn<int>("byteSize");
    QTest::addColumn<int>("parity");
    QTest::addColumn<int>("stopBits");
    QTest::addColumn<quint32>("rate");
    QTest::newRow("9 data bits") << 9 << 0 << 0 << 9600u;
    QTest::newRow("parity code 5") << 8 << 5 << 0 << 9600u;
    QTest::newRow("stop bits code 3") << 8 << 0 << 3 << 9600u;
    QTest::newRow("rate 0") << 8 << 0 << 0 << 0u;
}

void NativePortTest::rejectsImpossibleFormat()
{
    QFETCH(int, byteSize);
    QFETCH(int, parity);
    QFETCH(int, stopBits);
    QFETCH(quint32, rate);
    PtyTester tester;
    QVERIFY(tester.isOpen());
    NativePort port;
    QVERIFY(port.open(tester.slavePath().toStdString()));
    DCB dcb = lineAt(rate);
    dcb.ByteSize = BYTE(byteSize);
    dcb.Parity = BYTE(parity);
    dcb.StopBits = BYTE(stopBits);
    QVERIFY(!port.setState(dcb));
    QCOMPARE(port.lastError(), EINVAL);
}

// No QApplication is created; the tests need no event loop.
QTEST_APPLESS_MAIN(NativePortTest)
#include "tst_nativeport.moc"
