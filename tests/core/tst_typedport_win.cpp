// SPDX-License-Identifier: GPL-3.0-or-later
// A port typed in place of one from the list, on Windows: a COM port's name in any spelling,
// kept in the device namespace, and never opened to check it.
#include "typedport.h"

#include <QTest>

class TypedPortWinTest : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void offerable_data();
    void offerable();
    void sameDevice_data();
    void sameDevice();
};

// Each row pairs the typed text with the path TypedPort::check must return: the name upper-cased
// behind the device-namespace prefix, so "com7" becomes \\.\COM7.
void TypedPortWinTest::check_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("path"); // empty: refused

    QTest::newRow("COM port") << "COM7"
                              << "\\\\.\\COM7";
    QTest::newRow("lower case") << "com7"
                                << "\\\\.\\COM7";
    // Two-digit numbers get the same prefix as COM7, so COM12 comes back as \\.\COM12.
    QTest::newRow("above COM9") << "COM12"
                                << "\\\\.\\COM12";
    // Not there on any machine; said by the open, not here.
    QTest::newRow("COM port that is not there") << "COM250"
                                                << "\\\\.\\COM250";
    // A path already in the device namespace comes back unchanged.
    QTest::newRow("device namespace") << "\\\\.\\COM12"
                                      << "\\\\.\\COM12";
    // The refusals: Linux spellings, a bare COM, text after the digits, another device kind such
    // as LPT1, and a namespace path that is not a COM port.
    QTest::newRow("Linux device path") << "/dev/ttyUSB0"
                                       << "";
    QTest::newRow("Linux port name") << "ttyUSB0"
                                     << "";
    QTest::newRow("no number") << "COM"
                               << "";
    QTest::newRow("more after the number") << "COM7x"
                                           << "";
    QTest::newRow("printer port") << "LPT1"
                                  << "";
    QTest::newRow("another device") << "\\\\.\\NUL"
                                    << "";
}

// On refusal check() fills both out-parameters with the fixed problem and advice; on success their
// contents are not compared.
void TypedPortWinTest::check()
{
    QFETCH(QString, typed);
    QFETCH(QString, path);

    QString problem;
    QString advice;
    QCOMPARE(TypedPort::check(typed, &problem, &advice), path);
    if (path.isEmpty()) {
        QCOMPARE(problem, QString("Please enter the name of a COM port."));
        QCOMPARE(advice, QString("It begins with COM, for example COM7."));
    }
    // The prompt for typing a port must not mention Linux device paths on this platform.
    QVERIFY(!TypedPort::prompt().contains("/dev"));
}

// Only a COM port in the namespace form counts as a typed entry to offer again; an empty value or
// another device is never offered.
void TypedPortWinTest::offerable_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("offerable");

    QTest::newRow("typed earlier") << "\\\\.\\COM7" << true;
    // A port picked from the list is stored by its name, and listed again as such.
    QTest::newRow("listed port") << "COM7" << false;
    QTest::newRow("nothing stored") << "" << false;
    QTest::newRow("another device") << "\\\\.\\NUL" << false;
}

void TypedPortWinTest::offerable()
{
    QFETCH(QString, stored);
    QFETCH(bool, offerable);

    QCOMPARE(TypedPort::isOfferable(stored), offerable);
}

// A typed namespace path is matched against a listed port's device path, so \\.\COM7 matches COM7
// and \\.\COM12 matches \\.\COM12.
void TypedPortWinTest::sameDevice_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("devicePath"); // of a listed port
    QTest::addColumn<bool>("same");

    QTest::newRow("COM1 to COM9 are listed plainly") << "\\\\.\\COM7"
                                                     << "COM7" << true;
    QTest::newRow("above COM9 in the namespace") << "\\\\.\\COM12"
                                                 << "\\\\.\\COM12" << true;
    QTest::newRow("another number") << "\\\\.\\COM1"
                                    << "COM12" << false;
    // An empty listed path never matches.
    QTest::newRow("no listed path") << "\\\\.\\COM7"
                                    << "" << false;
}

void TypedPortWinTest::sameDevice()
{
    QFETCH(QString, path);
    QFETCH(QString, devicePath);
    QFETCH(bool, same);

    QCOMPARE(TypedPort::sameDevice(path, devicePath), same);
}

// Runs without an application object: every slot only calls TypedPort's static functions on
// strings.
QTEST_APPLESS_MAIN(TypedPortWinTest)
#include "tst_typedport_win.moc"
