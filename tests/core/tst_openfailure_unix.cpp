// SPDX-License-Identifier: GPL-3.0-or-later
#include "openfailure.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>

// What the user reads when a port cannot be opened. Running as root, the tests cannot make
// the system refuse a port for lack of permission, so the reasons are given by their codes.
class OpenFailureTest : public QObject
{
    Q_OBJECT

private slots:
    void explanation_data();
    void explanation();
};

void OpenFailureTest::explanation_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("mustContain");
    // Whether the headline asks to check that the device is connected and switched on.
    QTest::addColumn<bool>("checkDevice");

    // /dev/tty exists everywhere; its group is whatever the system says.
    struct stat info
    {
    };
    QString owner = QStringLiteral("dialout");
    if (::stat("/dev/tty", &info) == 0) {
        if (const struct group *entry = ::getgrgid(info.st_gid))
            owner = QString::fromLocal8Bit(entry->gr_name);
    }

    QTest::newRow("permission names port and group")
        << "/dev/tty" << EACCES
        << QStringList{"/dev/tty", "\"" + owner + "\"", "log out and log in again"} << false;
    // "node:MODE" stands for a node of the test's own with that mode.
    QTest::newRow("mode gives the group no access")
        << "node:0600" << EACCES
        << QStringList{"permissions (0600)", "joining a group does not help", "udev rule"} << false;
    QTest::newRow("mode gives the group read access only")
        << "node:0640" << EACCES << QStringList{"permissions (0640)", "administrator"} << false;
    QTest::newRow("mode gives the group access")
        << "node:0660" << EACCES << QStringList{"log out and log in again"} << false;
    QTest::newRow("group unknown falls back to dialout")
        << "/dev/lumadex-missing" << EACCES << QStringList{"\"dialout\""} << false;
    QTest::newRow("busy") << "/dev/ttyUSB0" << EBUSY
                          << QStringList{"/dev/ttyUSB0", "another program"} << false;
    QTest::newRow("lock held") << "/dev/ttyUSB0" << EWOULDBLOCK << QStringList{"another program"}
                               << false;
    QTest::newRow("missing") << "/dev/ttyUSB9" << ENOENT
                             << QStringList{"/dev/ttyUSB9", "is not there"} << true;
    QTest::newRow("other") << "/dev/ttyS4" << EIO << QStringList{"/dev/ttyS4", "(error 5)"} << true;
    QTest::newRow("no port chosen")
        << QString() << ENOENT << QStringList{"No port is selected"} << true;
}

void OpenFailureTest::explanation()
{
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(QStringList, mustContain);
    QFETCH(bool, checkDevice);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (path.startsWith("node:")) {
        const int mode = path.mid(5).toInt(nullptr, 8);
        path = dir.filePath("ttyUSB0");
        QFile node(path);
        QVERIFY(node.open(QIODevice::WriteOnly));
        node.close();
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
    }

    const QString text = OpenFailure::explanation(path, code);
    for (const QString &part : mustContain)
        QVERIFY2(text.contains(part), qPrintable(text));
    QCOMPARE(
        OpenFailure::message(code),
        checkDevice
            ? QString("Failed to connect. Please check the device is connected and switched on")
            : QString("Failed to connect."));
}

QTEST_APPLESS_MAIN(OpenFailureTest)
#include "tst_openfailure_unix.moc"
