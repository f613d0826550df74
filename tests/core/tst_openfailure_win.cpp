// SPDX-License-Identifier: GPL-3.0-or-later
// What the user reads on Windows when a port cannot be opened: what Windows has (other
// programs holding ports, drivers, the Device Manager), and nothing of what it has not.
#include "openfailure.h"

#include <QTest>

#include <windows.h>

class OpenFailureWinTest : public QObject
{
    Q_OBJECT

private slots:
    void explanation_data();
    void explanation();
};

void OpenFailureWinTest::explanation_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("mustContain");

    // Windows answers "access denied" for a port that another program holds open.
    QTest::newRow("held by another program")
        << "COM3" << int(ERROR_ACCESS_DENIED) << QStringList{"COM3", "another program"};
    QTest::newRow("sharing violation")
        << "COM3" << int(ERROR_SHARING_VIOLATION) << QStringList{"another program"};
    QTest::newRow("missing") << "COM9" << int(ERROR_FILE_NOT_FOUND)
                             << QStringList{"COM9", "is not there", "driver",
                                            "\"Ports (COM & LPT)\""};
    QTest::newRow("missing above COM9")
        << "\\\\.\\COM12" << int(ERROR_PATH_NOT_FOUND) << QStringList{"\\\\.\\COM12", "driver"};
    QTest::newRow("removed") << "COM4" << int(ERROR_DEVICE_REMOVED)
                             << QStringList{"COM4", "is not there"};
    QTest::newRow("other") << "COM5" << int(ERROR_GEN_FAILURE) << QStringList{"COM5", "(error 31)"};
    QTest::newRow("no port chosen")
        << QString() << int(ERROR_FILE_NOT_FOUND) << QStringList{"No port is selected"};
}

void OpenFailureWinTest::explanation()
{
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(QStringList, mustContain);

    const QString text = OpenFailure::explanation(path, code);
    for (const QString &part : mustContain)
        QVERIFY2(text.contains(part), qPrintable(text));
    // Groups, udev rules and logging in again are remedies of other systems.
    const QStringList foreign = {"dialout", "udev", "group", "log out", "permissions"};
    for (const QString &word : foreign)
        QVERIFY2(!text.contains(word), qPrintable(text));
}

QTEST_APPLESS_MAIN(OpenFailureWinTest)
#include "tst_openfailure_win.moc"
