#include "openfailure.h"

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

    // /dev/tty exists everywhere; its group is whatever the system says.
    struct stat info{};
    QString owner = QStringLiteral("dialout");
    if (::stat("/dev/tty", &info) == 0) {
        if (const struct group *entry = ::getgrgid(info.st_gid))
            owner = QString::fromLocal8Bit(entry->gr_name);
    }

    QTest::newRow("permission names port and group")
        << "/dev/tty" << EACCES
        << QStringList{"/dev/tty", "\"" + owner + "\"", "log out and log in again"};
    QTest::newRow("group unknown falls back to dialout")
        << "/dev/lumadex-missing" << EACCES << QStringList{"\"dialout\""};
    QTest::newRow("busy") << "/dev/ttyUSB0" << EBUSY
                          << QStringList{"/dev/ttyUSB0", "another program"};
    QTest::newRow("lock held") << "/dev/ttyUSB0" << EWOULDBLOCK
                               << QStringList{"another program"};
    QTest::newRow("missing") << "/dev/ttyUSB9" << ENOENT
                             << QStringList{"/dev/ttyUSB9", "is not there"};
    QTest::newRow("other") << "/dev/ttyS4" << EIO << QStringList{"/dev/ttyS4", "(error 5)"};
    QTest::newRow("no port chosen") << QString() << ENOENT
                                    << QStringList{"No port is selected"};
}

void OpenFailureTest::explanation()
{
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(QStringList, mustContain);

    const QString text = OpenFailure::explanation(path, code);
    for (const QString &part : mustContain)
        QVERIFY2(text.contains(part), qPrintable(text));
    QCOMPARE(OpenFailure::message(),
             QString("Failed to connect. Please check the device is connected and switched on"));
}

QTEST_APPLESS_MAIN(OpenFailureTest)
#include "tst_openfailure.moc"
