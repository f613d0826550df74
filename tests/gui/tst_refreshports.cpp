// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"
#include "modalanswerer.h"
#include "portenumeration.h"
#include "portwatcher.h"
#include "ptytester.h"
#include "settingskeys.h"
#include "sysfsfixture.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>

#include <functional>
#include <memory>

// What the chooser's entries carry: the device path to open, the port name the settings keep.
static constexpr int DevicePathRole = Qt::UserRole;
// The port name is what the settings keep and what names(), currentName() and choose() look up.
// For a listed port, DevicePathRole holds the device root joined with this name, e.g.
// "<devRoot>/ttyUSB2". For a typed path, the name is the full path itself.
static constexpr int PortNameRole = Qt::UserRole + 1;
// Separates the port name from its description in item texts, tool tips, status messages and the
// placeholder.
static const QString Dash = QString::fromUtf8(" \u2014 ");
// The description suffix that every adapter made by addFtdiAdapter is expected to carry, whatever
// its tty name.
static const QString Ftdi = Dash + "FT232R USB UART (FTDI)";

using Change = std::function<bool(SysfsFixture &, QHash<QString, SysfsFixture::Port> &)>;
// Lets QTest::addColumn and QFETCH carry a Change through a QVariant. A Change alters the fixture,
// may use the ports recorded at the start, and returns false when that fails, so the row stops at
// QVERIFY.
Q_DECLARE_METATYPE(Change)

// The port chooser: filled from the machine's ports with names a user recognises, updated by
// itself when an adapter is plugged in or taken away, keeping the user's choice.
class RefreshPortsTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs initTestCase once, and init and cleanup around every test function and every
    // data row. Each case therefore starts from the six fixture ports and empty settings.
    void initTestCase();
    void init();
    void cleanup();
    void entriesAndSelection_data();
    void entriesAndSelection();
    void toolTips();
    void refreshKeepsTheCurrentChoice();
    void noPorts();
    void destructionStoresCurrentPort();
    void plugInWhileIdle_data();
    void plugInWhileIdle();
    void replugUnderNewName();
    void identityRestoredAtStart();
    void nothingChangesDuringDownload();
    void otherPort_data();
    void otherPort();
    void otherPortRemembered();

private:
    // Found by object name, so renaming the combo box in the window breaks every check here.
    static QComboBox *chooser(MainWindow &window)
    {
        return window.findChild<QComboBox *>("comPorts");
    }
    static QString currentName(MainWindow &window)
    {
        // Gives an empty string when nothing is chosen, because the data of index -1 is an invalid
        // QVariant.
        return chooser(window)->currentData(PortNameRole).toString();
    }
    static QStringList names(MainWindow &window)
    {
        QStringList result;
        // Keeps the chooser's order, which the tests compare. The expected lists put ttyUSB2 and
        // ttyUSB3 before ttyUSB10, so numbers are expected to sort by value, not by text.
        for (int i = 0; i < chooser(window)->count(); ++i)
            result << chooser(window)->itemData(i, PortNameRole).toString();
        return result;
    }
    static void choose(MainWindow &window, const QString &name)
    {
        // As the user does it: the chooser reports the choice as activated.
        QComboBox *ports = chooser(window);
        // A name that is not listed gives -1, which clears the choice and then emits
        // activated(-1).
        const int index = ports->findData(name, PortNameRole);
        ports->setCurrentIndex(index);
        // setCurrentIndex alone emits only currentIndexChanged. activated is what the combo box
        // emits for a user's pick, so it is emitted here by hand.
        emit ports->activated(index);
    }
    // Rebuilt in every init, which drops the previous tree. Tests that build their own fixture
    // re-point the enumeration roots at it, and the next init points them back.
    std::unique_ptr<SysfsFixture> sysfs;
};

void RefreshPortsTest::initTestCase()
{
    // Test mode moves QStandardPaths locations away from the user's own. The names set below
    // decide where every default-constructed QSettings here reads and writes.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName("Varnholt");
    QCoreApplication::setApplicationName("Varnholt Raduz Quillon");
}

void RefreshPortsTest::init()
{
    // The "nothing saved" rows rely on an empty store, so nothing may leak in from an earlier test
    // or row.
    QSettings().clear();
    sysfs = std::make_unique<SysfsFixture>();
    // Of the six entries added here, only four are expected in the chooser. The platform port
    // ttyS3 and the virtual tty1 are left out, as entriesAndSelection checks.
    sysfs->addFtdiAdapter("ttyUSB10");
    sysfs->addFtdiAdapter("ttyUSB2");
    sysfs->addPnpPort("ttyS0");
    sysfs->addPlatform8250Port("ttyS3");
    sysfs->addCdcAcmPort("ttyACM0");
    sysfs->addVirtualTty("tty1");
    // A failure here ends the current test with the fixture's own error text.
    QVERIFY2(sysfs->isValid(), qPrintable(sysfs->errorString()));
    // The roots are static and are read when a MainWindow fills its chooser. They must therefore
    // be set before any window is built.
    PortEnumeration::setSysfsRoot(sysfs->root());
    PortEnumeration::setDeviceRoot(sysfs->devRoot());
}

void RefreshPortsTest::cleanup()
{
    // Windows store their port when destroyed, so the store is emptied again after every test.
    QSettings().clear();
}

void RefreshPortsTest::entriesAndSelection_data()
{
    // A QVariant column, so a row can store nothing at all by leaving it invalid.
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<QString>("current");

    QTest::newRow("saved port present") << QVariant("ttyUSB2") << QString("ttyUSB2");
    // An absent saved port falls back to the first entry in the list, ttyACM0.
    QTest::newRow("saved port absent") << QVariant("ttyUSB7") << QString("ttyACM0");
    QTest::newRow("nothing saved") << QVariant() << QString("ttyACM0");
    // The store holds the port name; a device path that is not there matches nothing.
    QTest::newRow("path of an absent device saved")
        << QVariant("/nonexistent/dev/ttyUSB2") << QString("ttyACM0");
    // The stored name is matched case-sensitively.
    QTest::newRow("case differs") << QVariant("TTYUSB2") << QString("ttyACM0");
    // Only the bare name matches; a stored display text does not.
    QTest::newRow("display text saved") << QVariant("ttyUSB2" + Ftdi) << QString("ttyACM0");
}

void RefreshPortsTest::entriesAndSelection()
{
    QFETCH(QVariant, saved);
    QFETCH(QString, current);
    // An invalid QVariant leaves the key absent instead of storing an empty value.
    if (saved.isValid())
        QSettings().setValue(SettingsKeys::DevicePortName, saved);

    MainWindow window;
    QComboBox *ports = chooser(window);
    QStringList texts;
    for (int i = 0; i < ports->count(); ++i) {
        texts << ports->itemText(i);
        // Every entry's device path is the device root joined with its port name.
        QCOMPARE(ports->itemData(i, DevicePathRole).toString(),
                 sysfs->devRoot() + "/" + ports->itemData(i, PortNameRole).toString());
        // Entries carry no icons.
        QVERIFY(ports->itemIcon(i).isNull());
    }
    // ttyS3 and tty1 do not appear here, and ttyUSB2 sorts before ttyUSB10.
    QCOMPARE(texts, QStringList({"ttyACM0" + Dash + "Pico (Raspberry Pi)",
                                 "ttyS0" + Dash + "serial", "ttyUSB2" + Ftdi, "ttyUSB10" + Ftdi}));
    QCOMPARE(currentName(window), current);
}

void RefreshPortsTest::toolTips()
{
    // The returned Port gives the USB device directory, where the serial attribute is written.
    const SysfsFixture::Port port = sysfs->addFtdiAdapter("ttyUSB0");
    QVERIFY(sysfs->writeAttribute(port.usbDeviceDir, "serial", "A10K1234"));
    // The link is created under the device root's serial/by-id directory, as the tool tip below
    // expects.
    QVERIFY(sysfs->addStableLink("ttyUSB0", "usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0"));
    QVERIFY2(sysfs->isValid(), qPrintable(sysfs->errorString()));

    MainWindow window;
    QComboBox *ports = chooser(window);
    const int usb = ports->findData("ttyUSB0", PortNameRole);
    // An adapter's tool tip has four lines: the display text, the ids, the serial number and the
    // stable link path.
    QCOMPARE(ports->itemData(usb, Qt::ToolTipRole).toString(),
             "ttyUSB0" + Ftdi + "\nVID:PID 0403:6001\nSerial number: A10K1234\n" +
                 sysfs->devRoot() + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
    const int uart = ports->findData("ttyS0", PortNameRole);
    // A built-in UART's tool tip is only its display text, with no extra lines.
    QCOMPARE(ports->itemData(uart, Qt::ToolTipRole).toString(), "ttyS0" + Dash + "serial");
}

void RefreshPortsTest::refreshKeepsTheCurrentChoice()
{
    QSettings().setValue(SettingsKeys::DevicePortName, "ttyS0");
    MainWindow window;
    QCOMPARE(currentName(window), QString("ttyS0"));
    choose(window, "ttyUSB10");
    // Set so the test can check that a manual refresh leaves the status bar alone.
    window.statusBar()->showMessage("untouched");

    // A port plugged in meanwhile shows up at the next refresh, which keeps the choice.
    sysfs->addFtdiAdapter("ttyUSB3");
    // The new adapter only appears through this refresh; the check at 179 does not wait for the
    // watcher.
    window.findChild<QAction *>("actionRefreshPorts")->trigger();

    // ttyUSB3 sorts between ttyUSB2 and ttyUSB10.
    QCOMPARE(names(window), QStringList({"ttyACM0", "ttyS0", "ttyUSB2", "ttyUSB3", "ttyUSB10"}));
    QCOMPARE(currentName(window), QString("ttyUSB10"));
    QCOMPARE(window.statusBar()->currentMessage(), QString("untouched"));
    // Picking a port does not write it to the settings, which still hold ttyS0.
    QCOMPARE(QSettings().value(SettingsKeys::DevicePortName).toString(), QString("ttyS0"));

    // Without a choice the stored port comes next, as at the first start.
    chooser(window)->setCurrentIndex(-1);
    window.findChild<QAction *>("actionRefreshPorts")->trigger();
    QCOMPARE(currentName(window), QString("ttyS0"));
}

void RefreshPortsTest::noPorts()
{
    // A local fixture with no ports. Init re-points the roots for the next test.
    SysfsFixture empty;
    PortEnumeration::setSysfsRoot(empty.root());
    PortEnumeration::setDeviceRoot(empty.devRoot());
    MainWindow window;
    QComboBox *ports = chooser(window);
    QCOMPARE(ports->count(), 0);
    // An empty chooser has no current entry.
    QCOMPARE(ports->currentIndex(), -1);
    // Nothing to download from: the chooser says what to do instead.
    QVERIFY(!window.findChild<QPushButton *>("downloadBtn")->isEnabled());
    QCOMPARE(ports->placeholderText(),
             QString("No adapter found \u2014 plug in the tester's USB cable"));
}

void RefreshPortsTest::destructionStoresCurrentPort()
{
    const SysfsFixture::Port port = sysfs->addFtdiAdapter("ttyUSB0");
    QVERIFY(sysfs->writeAttribute(port.usbDeviceDir, "serial", "A10K1234"));
    {
        MainWindow window;
        // Set without emitting activated, yet still stored on destruction: the window keeps
        // whatever entry is current, not only one the user activated.
        chooser(window)->setCurrentIndex(chooser(window)->findData("ttyUSB0", PortNameRole));
    }
    QCOMPARE(QSettings().value(SettingsKeys::DevicePortName).toString(), QString("ttyUSB0"));
    // The identity is built from the same ids the tool tip shows and the serial number written
    // above.
    QCOMPARE(QSettings().value(SettingsKeys::DevicePortIdentity).toString(),
             QString("usb:0403:6001:A10K1234"));

    SysfsFixture empty;
    PortEnumeration::setSysfsRoot(empty.root());
    PortEnumeration::setDeviceRoot(empty.devRoot());
    {
        // Built and destroyed with nothing to choose, so it overwrites both keys with empty
        // values.
        MainWindow window;
    }
    // An empty chooser stores an empty name and no identity.
    QCOMPARE(QSettings().value(SettingsKeys::DevicePortName).toString(), QString());
    QCOMPARE(QSettings().value(SettingsKeys::DevicePortIdentity).toString(), QString());
}

void RefreshPortsTest::plugInWhileIdle_data()
{
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("current");
    // The status message expected after the watcher has seen the change.
    QTest::addColumn<QString>("message");

    const Change plugFtdi = [](SysfsFixture &s, QHash<QString, SysfsFixture::Port> &) {
        // Succeeds when the fixture made the tty directory.
        return !s.addFtdiAdapter("ttyUSB0").ttyDir.isEmpty();
    };
    const Change unplugFtdi = [](SysfsFixture &s, QHash<QString, SysfsFixture::Port> &ports) {
        // Uses the Port recorded when the row's start ports were built. For a missing name,
        // value() returns a default Port.
        return s.unplug("ttyUSB0", ports.value("ttyUSB0"));
    };
    const QString plugged = "Plugged in: ttyUSB0" + Ftdi;
    const QString unplugged = "Unplugged: ttyUSB0" + Ftdi;

    // A new adapter takes the choice away from a built-in UART.
    QTest::newRow("adapter plugged in while a built-in UART is chosen")
        << QStringList{"ttyS0"} << "ttyS0" << plugFtdi << QStringList{"ttyS0", "ttyUSB0"}
        << "ttyUSB0" << plugged;
    // An adapter that is already chosen keeps the choice when another one appears.
    QTest::newRow("adapter plugged in while another adapter is chosen")
        << QStringList{"ttyS0", "ttyACM0"} << "ttyACM0" << plugFtdi
        << QStringList{"ttyACM0", "ttyS0", "ttyUSB0"} << "ttyACM0" << plugged;
    // With an empty list and an empty stored name, the first port plugged in becomes current.
    QTest::newRow("first port plugged into an empty list")
        << QStringList{} << "" << plugFtdi << QStringList{"ttyUSB0"} << "ttyUSB0" << plugged;
    // rfcomm0 sorts before ttyS0 and, like an adapter, takes the choice from the UART.
    QTest::newRow("Bluetooth port bound")
        << QStringList{"ttyS0"} << "ttyS0"
        << Change([](SysfsFixture &s, QHash<QString, SysfsFixture::Port> &) {
               return !s.addBluetoothPort("rfcomm0").ttyDir.isEmpty();
           })
        << QStringList{"rfcomm0", "ttyS0"} << "rfcomm0"
        << "Plugged in: rfcomm0" + Dash + "Bluetooth serial";
    // When the chosen adapter goes, the choice falls back to the first remaining entry.
    QTest::newRow("chosen adapter unplugged")
        << QStringList{"ttyS0", "ttyACM0", "ttyUSB0"} << "ttyUSB0" << unplugFtdi
        << QStringList{"ttyACM0", "ttyS0"} << "ttyACM0" << unplugged;
    // Removing a port that is not chosen leaves the choice as it is.
    QTest::newRow("another adapter unplugged")
        << QStringList{"ttyS0", "ttyUSB0"} << "ttyS0" << unplugFtdi << QStringList{"ttyS0"}
        << "ttyS0" << unplugged;
}

void RefreshPortsTest::plugInWhileIdle()
{
    QFETCH(QStringList, start);
    QFETCH(QString, stored);
    QFETCH(Change, change);
    QFETCH(QStringList, after);
    QFETCH(QString, current);
    QFETCH(QString, message);

    SysfsFixture machine;
    QHash<QString, SysfsFixture::Port> ports;
    for (const QString &name : start) {
        // The name's prefix picks the kind of port: ttyUSB gives an adapter, ttyACM a CDC ACM
        // port, anything else a PnP serial port.
        if (name.startsWith("ttyUSB"))
            ports.insert(name, machine.addFtdiAdapter(name));
        else if (name.startsWith("ttyACM"))
            ports.insert(name, machine.addCdcAcmPort(name));
        else
            ports.insert(name, machine.addPnpPort(name));
    }
    QVERIFY2(machine.isValid(), qPrintable(machine.errorString()));
    PortEnumeration::setSysfsRoot(machine.root());
    PortEnumeration::setDeviceRoot(machine.devRoot());
    // Written before the window is built, so the window selects it at start.
    QSettings().setValue(SettingsKeys::DevicePortName, stored);

    MainWindow window;
    QCOMPARE(currentName(window), stored);

    // The change reaches the window only through its watcher, which notices it asynchronously.
    QVERIFY(change(machine, ports));
    QVERIFY2(machine.isValid(), qPrintable(machine.errorString()));
    // Polls for up to 10 s, processing events, until the watcher has refreshed the list.
    QTRY_COMPARE_WITH_TIMEOUT(names(window), after, 10000);
    QCOMPARE(currentName(window), current);
    QCOMPARE(window.statusBar()->currentMessage(), message);
}

void RefreshPortsTest::replugUnderNewName()
{
    SysfsFixture machine;
    machine.addPnpPort("ttyS0");
    machine.addCdcAcmPort("ttyACM0");
    SysfsFixture::Port adapter = machine.addFtdiAdapter("ttyUSB0");
    // The serial number is what lets the adapter be recognised under another name later.
    machine.writeAttribute(adapter.usbDeviceDir, "serial", "A10K1234");
    QVERIFY2(machine.isValid(), qPrintable(machine.errorString()));
    PortEnumeration::setSysfsRoot(machine.root());
    PortEnumeration::setDeviceRoot(machine.devRoot());

    MainWindow window;
    choose(window, "ttyUSB0");

    QVERIFY(machine.unplug("ttyUSB0", adapter));
    QTRY_COMPARE_WITH_TIMEOUT(names(window), QStringList({"ttyACM0", "ttyS0"}), 10000);
    // With the chosen adapter gone, the choice falls back to ttyACM0.
    QCOMPARE(currentName(window), QString("ttyACM0"));

    // The same adapter comes back under the next free name.
    adapter = machine.addFtdiAdapter("ttyUSB1");
    machine.writeAttribute(adapter.usbDeviceDir, "serial", "A10K1234");
    QVERIFY2(machine.isValid(), qPrintable(machine.errorString()));
    QTRY_COMPARE_WITH_TIMEOUT(names(window), QStringList({"ttyACM0", "ttyS0", "ttyUSB1"}), 10000);
    QCOMPARE(currentName(window), QString("ttyUSB1"));

    // Another adapter of the same make is not taken for it.
    QVERIFY(machine.unplug("ttyUSB1", adapter));
    QTRY_COMPARE_WITH_TIMEOUT(names(window), QStringList({"ttyACM0", "ttyS0"}), 10000);
    QCOMPARE(currentName(window), QString("ttyACM0"));
    const SysfsFixture::Port other = machine.addFtdiAdapter("ttyUSB1");
    // Same make but serial B20K5678, so the identity does not match and ttyACM0 stays chosen.
    machine.writeAttribute(other.usbDeviceDir, "serial", "B20K5678");
    QTRY_COMPARE_WITH_TIMEOUT(names(window), QStringList({"ttyACM0", "ttyS0", "ttyUSB1"}), 10000);
    QCOMPARE(currentName(window), QString("ttyACM0"));
}

void RefreshPortsTest::identityRestoredAtStart()
{
    // Chosen and kept in one run of the program ...
    const SysfsFixture::Port adapter = sysfs->addFtdiAdapter("ttyUSB0");
    sysfs->writeAttribute(adapter.usbDeviceDir, "serial", "A10K1234");
    QVERIFY2(sysfs->isValid(), qPrintable(sysfs->errorString()));
    {
        MainWindow window;
        // Destroying the window at the end of the block stores the name ttyUSB0 together with the
        // adapter's identity.
        choose(window, "ttyUSB0");
    }
    // ... and found under another name in the next, ahead of the stored name.
    QVERIFY(sysfs->unplug("ttyUSB0", adapter));
    // A new ttyUSB0 without the serial takes the stored name. The next adapter, ttyUSB5, carries
    // the stored serial.
    sysfs->addFtdiAdapter("ttyUSB0");
    const SysfsFixture::Port back = sysfs->addFtdiAdapter("ttyUSB5");
    sysfs->writeAttribute(back.usbDeviceDir, "serial", "A10K1234");
    QVERIFY2(sysfs->isValid(), qPrintable(sysfs->errorString()));
    MainWindow window;
    // The identity match beats the name match at start-up.
    QCOMPARE(currentName(window), QString("ttyUSB5"));
}

void RefreshPortsTest::nothingChangesDuringDownload()
{
    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    // A full path rather than a port under the fixture roots. The chooser is expected to keep it
    // as an extra entry, last in the list.
    QSettings().setValue(SettingsKeys::DevicePortName, tester.slavePath());
    MainWindow window;
    auto *watcher = window.findChild<PortWatcher *>();
    QVERIFY(watcher);
    QCOMPARE(currentName(window), tester.slavePath());
    const QStringList before = names(window);
    window.statusBar()->showMessage("untouched");

    QTest::mouseClick(window.findChild<QPushButton *>("downloadBtn"), Qt::LeftButton);
    // The window's opening commands reaching the pseudo-terminal show that the download is
    // running.
    QVERIFY(tester.waitForReceived("SYST:REM\r\nMEM:DATA? ALL\r\n", 10000));
    QVERIFY(window.isDownloading());
    // The port is kept as soon as the download starts.
    QCOMPARE(QSettings().value(SettingsKeys::DevicePortName).toString(), tester.slavePath());

    // Created after the download starts, so it counts only the change made below.
    QSignalSpy changed(watcher, &PortWatcher::portsChanged);
    sysfs->addFtdiAdapter("ttyUSB0");
    // Waiting for the watcher's signal proves the change was seen before checking that the list
    // stayed as it was.
    QVERIFY(changed.wait(10000));
    QCOMPARE(names(window), before);
    // The chooser is disabled while downloading.
    QVERIFY(!chooser(window)->isEnabled());

    QTest::mouseClick(window.findChild<QPushButton *>("cancelBtn"), Qt::LeftButton);
    QVERIFY(!window.isDownloading());
    // The change held back during the download is applied once it is cancelled, with the typed
    // path kept last.
    QCOMPARE(names(window), QStringList({"ttyACM0", "ttyS0", "ttyUSB0", "ttyUSB2", "ttyUSB10",
                                         tester.slavePath()}));
    // A typed path is no built-in UART: the adapter does not take its place.
    QCOMPARE(currentName(window), tester.slavePath());
    // The plug-in message is shown after the cancel, not during the download.
    QCOMPARE(window.statusBar()->currentMessage(), "Plugged in: ttyUSB0" + Ftdi);
}

void RefreshPortsTest::otherPort_data()
{
    QTest::addColumn<QString>("typed"); // "<pty>" for the tester's line, "<by-id>" for a link
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("warning");

    // A count of 5 is the four listed ports plus the typed path.
    QTest::newRow("tester's line") << "<pty>"
                                   << "<pty>" << 5 << "";
    // The link resolves to the listed ttyUSB2. No entry is added, and ttyUSB2 becomes current.
    QTest::newRow("stable path of a listed adapter") << "<by-id>"
                                                     << "ttyUSB2" << 4 << "";
    // A warning is shown, and the choice stays on the first entry.
    QTest::newRow("missing device")
        << "/nonexistent/ttyUSB9"
        << "ttyACM0" << 4 << "There is no device at /nonexistent/ttyUSB9.";
    // A bare name is refused even though ttyUSB2 is listed.
    QTest::newRow("not a path") << "ttyUSB2"
                                << "ttyACM0" << 4 << "Please enter the full path of the device.";
    // Accepting an empty field changes nothing and shows no warning.
    QTest::newRow("nothing typed") << ""
                                   << "ttyACM0" << 4 << "";
}

void RefreshPortsTest::otherPort()
{
    QFETCH(QString, typed);
    QFETCH(QString, current);
    QFETCH(int, count);
    QFETCH(QString, warning);

    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    const QString link = sysfs->devRoot() + "/serial/by-id/usb-FTDI_FT232R_USB_UART-if00-port0";
    // Only the link's file name is passed; the fixture places it under serial/by-id, matching
    // link.
    QVERIFY(sysfs->addStableLink("ttyUSB2", QFileInfo(link).fileName()));
    // QString::replace returns the string itself, so both placeholders are replaced in one chain.
    typed.replace("<pty>", tester.slavePath()).replace("<by-id>", link);
    current.replace("<pty>", tester.slavePath());

    MainWindow window;
    window.show();
    ModalAnswerer answerer;
    // Any other modal is closed so it cannot block the test. The input dialog gets the typed text
    // and is accepted.
    answerer.expect([typed](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        dialog->setTextValue(typed);
        dialog->accept();
    });
    // When a warning is expected, a second handler clicks OK on the message box.
    if (!warning.isEmpty())
        answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Ok));
    const int expectedDialogs = warning.isEmpty() ? 1 : 2;

    window.findChild<QAction *>("actionOtherPort")->trigger();
    // Polls until every expected dialog has been answered, so the checks below see the final
    // state.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.seen().size(), expectedDialogs, 10000);
    QCOMPARE(answerer.seen().first().title, QString("Other Port"));
    if (!warning.isEmpty())
        QCOMPARE(answerer.seen().at(1).text, warning);

    QCOMPARE(chooser(window)->count(), count);
    QCOMPARE(currentName(window), current);
    // Only the pseudo-terminal row has a port that can be downloaded from.
    if (typed != tester.slavePath())
        return;

    // The path is what the download opens, and it is kept from then on.
    QCOMPARE(chooser(window)->currentData(DevicePathRole).toString(), tester.slavePath());
    QTest::mouseClick(window.findChild<QPushButton *>("downloadBtn"), Qt::LeftButton);
    QVERIFY(tester.waitForReceived("SYST:REM\r\nMEM:DATA? ALL\r\n", 10000));
    QTest::mouseClick(window.findChild<QPushButton *>("cancelBtn"), Qt::LeftButton);
    // Starting the download stores the typed path, and the cancel does not undo it.
    QCOMPARE(QSettings().value(SettingsKeys::DevicePortName).toString(), tester.slavePath());
}

void RefreshPortsTest::otherPortRemembered()
{
    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    QSettings().setValue(SettingsKeys::DevicePortName, tester.slavePath());
    {
        MainWindow window;
        QCOMPARE(currentName(window), tester.slavePath());
        // A typed path is shown as the bare path, with no description.
        QCOMPARE(chooser(window)->currentText(), tester.slavePath());
        // Refreshing keeps the typed path in the list.
        window.findChild<QAction *>("actionRefreshPorts")->trigger();
        QCOMPARE(names(window).last(), tester.slavePath());
        QCOMPARE(currentName(window), tester.slavePath());
    }
    // Gone by the next start, it is no longer offered.
    QSettings().setValue(SettingsKeys::DevicePortName, "/nonexistent/tester");
    MainWindow window;
    // A stored path with no device behind it is not offered, and the first listed port is chosen.
    QCOMPARE(names(window), QStringList({"ttyACM0", "ttyS0", "ttyUSB2", "ttyUSB10"}));
    QCOMPARE(currentName(window), QString("ttyACM0"));
}

// Creates the application object and runs the private slots in their declared order.
QTEST_MAIN(RefreshPortsTest)
#include "tst_refreshports.moc"
