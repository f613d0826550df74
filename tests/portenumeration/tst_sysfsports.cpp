// SPDX-License-Identifier: GPL-3.0-or-later
#include "portenumeration.h"
#include "sysfsfixture.h"
#include "systemname.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>

// The Linux source of the port list, on sysfs trees made up by the test.
class SysfsPortsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fields_data();
    void fields();
    void portsWithoutUart_data();
    void portsWithoutUart();
    void naturalOrder();
    void unreadableAttribute_data();
    void unreadableAttribute();
    void unreadableSysfs_data();
    void unreadableSysfs();
    void adapterDetails_data();
    void adapterDetails();
    void bluetoothPorts_data();
    void bluetoothPorts();
    void namesNotUtf8_data();
    void namesNotUtf8();
    void appendsToTheList();
    void nothingCached();
    void realSysfs();

private:
    static QList<PortInfo> enumerate(const SysfsFixture &sysfs);
    static QStringList portNames(const QList<PortInfo> &ports);
};

using AddPort = std::function<SysfsFixture::Port(SysfsFixture &)>;
// Lets a function that fills a fresh SysfsFixture serve as a data column, so each row says how to
// build its port and returns the paths the test compares against.
Q_DECLARE_METATYPE(AddPort)

static QStringList messages;

// Keeps the text of every message, whatever its type, so a test can assert that enumeration logged
// nothing.
static void collectMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    messages << text;
}

void SysfsPortsTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// Runs after each test function, so a failing test cannot leave later ones pointed at a fixture
// that has already been deleted.
void SysfsPortsTest::cleanup()
{
    PortEnumeration::setSysfsRoot(QStringLiteral("/sys"));
    PortEnumeration::setDeviceRoot(QStringLiteral("/dev"));
}

QList<PortInfo> SysfsPortsTest::enumerate(const SysfsFixture &sysfs)
{
    // Both roots stay pointed at the fixture until cleanup; enumeratePorts fills a fresh list
    // here, so only the fixture's ports appear.
    PortEnumeration::setSysfsRoot(sysfs.root());
    PortEnumeration::setDeviceRoot(sysfs.devRoot());
    QList<PortInfo> ports;
    enumeratePorts(ports);
    return ports;
}

QStringList SysfsPortsTest::portNames(const QList<PortInfo> &ports)
{
    QStringList names;
    for (const PortInfo &info : ports)
        names << info.portName;
    return names;
}

// The rows show how the friendly name is built: maker and product before the port name in
// parentheses; the product alone when it already contains the maker; the driver name when the
// device reports no strings; and the driver name for PNP, platform and PCI ports. Capital
// hexadecimal IDs read the same as lower case, and ports off USB carry 0 for both IDs.
void SysfsPortsTest::fields_data()
{
    QTest::addColumn<AddPort>("addPort");
    QTest::addColumn<QString>("portName");
    QTest::addColumn<QString>("friendlyName");
    QTest::addColumn<QString>("enumeratorName");
    QTest::addColumn<qint32>("vendorId");
    QTest::addColumn<qint32>("productId");

    QTest::newRow("USB FTDI adapter")
        << AddPort([](SysfsFixture &s) { return s.addFtdiAdapter("ttyUSB0"); }) << "ttyUSB0"
        << "FTDI FT232R USB UART (ttyUSB0)"
        << "USB" << 0x0403 << 0x6001;
    QTest::newRow("USB CDC-ACM device")
        << AddPort([](SysfsFixture &s) { return s.addCdcAcmPort("ttyACM0"); }) << "ttyACM0"
        << "Raspberry Pi Pico (ttyACM0)"
        << "USB" << 0x2e8a << 0x000a;
    QTest::newRow("USB product already names the maker") << AddPort([](SysfsFixture &s) {
        return s.addUsbSerialPort(
            "ttyUSB1", {"067b", "2303", "0300", "Prolific", "Prolific USB-Serial"}, "pl2303");
    }) << "ttyUSB1"
                                                         << "Prolific USB-Serial (ttyUSB1)"
                                                         << "USB" << 0x067b << 0x2303;
    QTest::newRow("USB without strings") << AddPort([](SysfsFixture &s) {
        return s.addUsbSerialPort("ttyUSB3", {"1a86", "7523", "0264", "", ""}, "ch341");
    }) << "ttyUSB3"
                                         << "ch341 (ttyUSB3)"
                                         << "USB" << 0x1a86 << 0x7523;
    QTest::newRow("USB IDs in capitals") << AddPort([](SysfsFixture &s) {
        return s.addUsbSerialPort("ttyUSB4", {"10C4", "EA60", "0100", "", "CP2102"}, "cp210x");
    }) << "ttyUSB4"
                                         << "CP2102 (ttyUSB4)"
                                         << "USB" << 0x10c4 << 0xea60;
    QTest::newRow("16550 port on PNP")
        << AddPort([](SysfsFixture &s) { return s.addPnpPort("ttyS0"); }) << "ttyS0"
        << "serial (ttyS0)"
        << "PNP" << 0 << 0;
    QTest::newRow("8250 port with a UART")
        << AddPort([](SysfsFixture &s) { return s.addPlatform8250Port("ttyS2", 4); }) << "ttyS2"
        << "serial8250 (ttyS2)"
        << "PLATFORM" << 0 << 0;
    QTest::newRow("PCI card") << AddPort([](SysfsFixture &s) { return s.addPciPort("ttyS4"); })
                              << "ttyS4"
                              << "serial (ttyS4)"
                              << "PCI" << 0 << 0;
}

void SysfsPortsTest::fields()
{
    QFETCH(AddPort, addPort);
    QFETCH(QString, portName);
    QFETCH(QString, friendlyName);
    QFETCH(QString, enumeratorName);
    QFETCH(qint32, vendorId);
    QFETCH(qint32, productId);

    SysfsFixture sysfs;
    const SysfsFixture::Port port = addPort(sysfs);
    // Checked after addPort, since the fixture records a failed step in its error string instead
    // of stopping.
    QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));

    const QList<PortInfo> ports = enumerate(sysfs);
    QCOMPARE(ports.size(), 1);
    const PortInfo &info = ports.first();
    QCOMPARE(info.portName, portName);
    // Both names are the port's node under the fixture's device root, and physicalName is the
    // device folder the fixture made.
    QCOMPARE(info.deviceName, sysfs.devRoot() + "/" + portName);
    QCOMPARE(info.devicePath, sysfs.devRoot() + "/" + portName);
    QCOMPARE(info.physicalName, port.deviceDir);
    QCOMPARE(info.friendlyName, friendlyName);
    QCOMPARE(info.enumeratorName, enumeratorName);
    QCOMPARE(info.vendorId, vendorId);
    QCOMPARE(info.productId, productId);
}

// Each row adds one tty that must not be listed. With 0 as the second argument the 8250 and PNP
// ports drop out, while fields keeps an 8250 port built with 4.
void SysfsPortsTest::portsWithoutUart_data()
{
    QTest::addColumn<AddPort>("addPort");

    QTest::newRow("phantom 8250 port")
        << AddPort([](SysfsFixture &s) { return s.addPlatform8250Port("ttyS1", 0); });
    QTest::newRow("PNP port that found no UART")
        << AddPort([](SysfsFixture &s) { return s.addPnpPort("ttyS0", 0); });
    QTest::newRow("virtual console")
        << AddPort([](SysfsFixture &s) { return s.addVirtualTty("tty1"); });
    QTest::newRow("pseudo-terminal master")
        << AddPort([](SysfsFixture &s) { return s.addVirtualTty("ptmx"); });
}

void SysfsPortsTest::portsWithoutUart()
{
    QFETCH(AddPort, addPort);

    SysfsFixture sysfs;
    addPort(sysfs);
    // A good port is added beside the one under test, so an empty result caused by enumeration
    // failing outright cannot pass; exactly ttyS5 must remain.
    sysfs.addPnpPort("ttyS5");
    QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));

    QCOMPARE(portNames(enumerate(sysfs)), QStringList{"ttyS5"});
}

// Ports are added out of order and mixed with ones that drop out, the virtual console and ttyS3
// built with 0. The expected list compares digit runs by value, so ttyS1 comes before ttyS11 and
// ttyUSB2 before ttyUSB10.
void SysfsPortsTest::naturalOrder()
{
    SysfsFixture sysfs;
    sysfs.addFtdiAdapter("ttyUSB10");
    sysfs.addPnpPort("ttyS0");
    sysfs.addFtdiAdapter("ttyUSB2");
    sysfs.addVirtualTty("tty1");
    sysfs.addPlatform8250Port("ttyS3", 0);
    sysfs.addCdcAcmPort("ttyACM1");
    sysfs.addPciPort("ttyS11");
    sysfs.addCdcAcmPort("ttyACM0");
    sysfs.addPlatform8250Port("ttyS1", 4);
    QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));

    const QStringList expected = {"ttyACM0", "ttyACM1", "ttyS0",   "ttyS1",
                                  "ttyS11",  "ttyUSB2", "ttyUSB10"};
    QCOMPARE(portNames(enumerate(sysfs)), expected);
    // A second run must give the same list, so the order does not depend on state left by the
    // first.
    QCOMPARE(portNames(enumerate(sysfs)), expected);
}

// where picks the USB device folder, the bus device folder or the tty folder; missing removes the
// attribute, otherwise it stays but cannot be read.
void SysfsPortsTest::unreadableAttribute_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("friendlyName");
    QTest::addColumn<QString>("enumeratorName");
    QTest::addColumn<qint32>("vendorId");
    QTest::addColumn<qint32>("productId");

    // Losing the product leaves the maker alone in the friendly name; losing the manufacturer, in
    // the next row, leaves the product alone.
    QTest::newRow("product") << "ftdi"
                             << "usb"
                             << "product" << false << "FTDI (ttyUSB0)"
                             << "USB" << 0x0403 << 0x6001;
    QTest::newRow("manufacturer") << "ftdi"
                                  << "usb"
                                  << "manufacturer" << false << "FT232R USB UART (ttyUSB0)"
                                  << "USB" << 0x0403 << 0x6001;
    // Losing one ID sets only that ID to 0; bcdDevice changes nothing that is compared.
    QTest::newRow("idVendor") << "ftdi"
                              << "usb"
                              << "idVendor" << false << "FTDI FT232R USB UART (ttyUSB0)"
                              << "USB" << 0 << 0x6001;
    QTest::newRow("idProduct") << "ftdi"
                               << "usb"
                               << "idProduct" << false << "FTDI FT232R USB UART (ttyUSB0)"
                               << "USB" << 0x0403 << 0;
    QTest::newRow("bcdDevice") << "ftdi"
                               << "usb"
                               << "bcdDevice" << false << "FTDI FT232R USB UART (ttyUSB0)"
                               << "USB" << 0x0403 << 0x6001;
    // The climb goes on to the USB device, which tells the same.
    QTest::newRow("bus of the interface")
        << "ftdi"
        << "bus"
        << "subsystem" << false << "FTDI FT232R USB UART (ttyUSB0)"
        << "USB" << 0x0403 << 0x6001;
    // Without its driver a PNP port falls back to the bare port name, with no parentheses; without
    // its subsystem, in the next row, the enumerator name is empty.
    QTest::newRow("driver of a PNP port") << "pnp"
                                          << "bus"
                                          << "driver" << false << "ttyS0"
                                          << "PNP" << 0 << 0;
    QTest::newRow("bus of a PNP port") << "pnp"
                                       << "bus"
                                       << "subsystem" << false << "ttyS0"
                                       << "" << 0 << 0;
    // Missing, the vendor ID must not be taken from the hub the device is plugged into.
    QTest::newRow("idVendor missing") << "ftdi"
                                      << "usb"
                                      << "idVendor" << true << "FTDI FT232R USB UART (ttyUSB0)"
                                      << "USB" << 0 << 0x6001;
    QTest::newRow("product missing") << "ftdi"
                                     << "usb"
                                     << "product" << true << "FTDI (ttyUSB0)"
                                     << "USB" << 0x0403 << 0x6001;
    // Without its type the port may have a UART; it stays in the list.
    QTest::newRow("type of a PNP port") << "pnp"
                                        << "tty"
                                        << "type" << false << "serial (ttyS0)"
                                        << "PNP" << 0 << 0;
}

void SysfsPortsTest::unreadableAttribute()
{
    QFETCH(QString, kind);
    QFETCH(QString, where);
    QFETCH(QString, attribute);
    QFETCH(bool, missing);
    QFETCH(QString, friendlyName);
    QFETCH(QString, enumeratorName);
    QFETCH(qint32, vendorId);
    QFETCH(qint32, productId);

    SysfsFixture sysfs;
    const SysfsFixture::Port port =
        kind == "ftdi" ? sysfs.addFtdiAdapter("ttyUSB0") : sysfs.addPnpPort("ttyS0");
    const QString dir = where == "usb"   ? port.usbDeviceDir
                        : where == "bus" ? port.busDeviceDir
                                         : port.ttyDir;
    if (missing)
        QVERIFY(sysfs.removeAttribute(dir, attribute));
    else
        QVERIFY(sysfs.makeUnreadable(dir, attribute));
    QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));

    messages.clear();
    // The collecting handler is installed only around the enumeration and the previous one is put
    // back at once; the empty list proves that a lost attribute is passed over without any
    // message.
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    const QList<PortInfo> ports = enumerate(sysfs);
    qInstallMessageHandler(previous);
    QCOMPARE(messages, QStringList());

    QCOMPARE(ports.size(), 1);
    const PortInfo &info = ports.first();
    // Damage must not change the port's paths, only the fields that came from the lost attribute.
    QCOMPARE(info.devicePath, sysfs.devRoot() + "/" + info.portName);
    QCOMPARE(info.physicalName, port.deviceDir);
    QCOMPARE(info.friendlyName, friendlyName);
    QCOMPARE(info.enumeratorName, enumeratorName);
    QCOMPARE(info.vendorId, vendorId);
    QCOMPARE(info.productId, productId);
}

// Each row breaks the tree at a different depth, from the root itself down to the links of each
// device; every one must end with an empty list and no message.
void SysfsPortsTest::unreadableSysfs_data()
{
    QTest::addColumn<QString>("damage");

    QTest::newRow("root missing") << "root missing";
    QTest::newRow("root is a file") << "root is a file";
    QTest::newRow("no tty class") << "no tty class";
    QTest::newRow("tty class is a file") << "tty class is a file";
    QTest::newRow("tty entries lead nowhere") << "tty entries lead nowhere";
    QTest::newRow("device links lead nowhere") << "device links lead nowhere";
}

void SysfsPortsTest::unreadableSysfs()
{
    QFETCH(QString, damage);

    SysfsFixture sysfs;
    // Two good ports are built first, so the empty result comes from the damage and not from an
    // empty tree.
    const SysfsFixture::Port usb = sysfs.addFtdiAdapter("ttyUSB0");
    const SysfsFixture::Port pnp = sysfs.addPnpPort("ttyS0");
    QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));
    const QString ttyClass = sysfs.root() + "/class/tty";

    QString root = sysfs.root();
    if (damage == "root missing") {
        // The root is pointed at a subfolder that does not exist.
        root += "/missing";
    } else if (damage == "root is a file") {
        root = sysfs.root() + "/file";
        QVERIFY(sysfs.writeAttribute(sysfs.root(), "file", "not a folder"));
    } else if (damage == "no tty class") {
        QVERIFY(QDir(ttyClass).removeRecursively());
    } else if (damage == "tty class is a file") {
        QVERIFY(QDir(ttyClass).removeRecursively());
        QVERIFY(sysfs.writeAttribute(sysfs.root() + "/class", "tty", "not a folder"));
    } else if (damage == "tty entries lead nowhere") {
        // Removing the folders the tty class entries point to leaves those entries dangling; in
        // the next branch it is the device links that dangle.
        QVERIFY(QDir(usb.ttyDir).removeRecursively());
        QVERIFY(QDir(pnp.ttyDir).removeRecursively());
    } else if (damage == "device links lead nowhere") {
        QVERIFY(QDir(usb.deviceDir).removeRecursively());
        QVERIFY(QDir(pnp.deviceDir).removeRecursively());
    }

    // Only the sysfs root is pointed at the fixture; the device root is left as it is, since no
    // port is expected.
    PortEnumeration::setSysfsRoot(root);
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    QList<PortInfo> ports;
    enumeratePorts(ports);
    qInstallMessageHandler(previous);

    QCOMPARE(messages, QStringList());
    QCOMPARE(portNames(ports), QStringList());
}

// The description is the product followed by the maker in parentheses, the product alone when it
// already contains the maker, the maker alone, or the driver name when the device reports no
// strings. The serial number is read from the USB device's serial attribute.
void SysfsPortsTest::adapterDetails_data()
{
    QTest::addColumn<AddPort>("addPort");
    QTest::addColumn<QString>("stableLink");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("serialNumber");

    const QString ftdiLink = "usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0";
    QTest::newRow("FTDI adapter: product, then maker") << AddPort([](SysfsFixture &s) {
        const SysfsFixture::Port port = s.addFtdiAdapter("ttyUSB0");
        s.writeAttribute(port.usbDeviceDir, "serial", "A10K1234");
        return port;
    }) << ftdiLink << "FT232R USB UART (FTDI)"
                                                       << "A10K1234";
    QTest::newRow("adapter without a serial number or stable link")
        << AddPort([](SysfsFixture &s) { return s.addFtdiAdapter("ttyUSB0"); }) << ""
        << "FT232R USB UART (FTDI)"
        << "";
    QTest::newRow("product already names the maker") << AddPort([](SysfsFixture &s) {
        return s.addUsbSerialPort(
            "ttyUSB0", {"067b", "2303", "0300", "Prolific", "USB-Serial Prolific"}, "pl2303");
    }) << ""
                                                     << "USB-Serial Prolific"
                                                     << "";
    QTest::newRow("maker only") << AddPort([](SysfsFixture &s) {
        return s.addUsbSerialPort("ttyUSB0", {"10c4", "ea60", "0100", "Silicon Labs", ""},
                                  "cp210x");
    }) << ""
                                << "Silicon Labs"
                                << "";
    // This link names no serial number, yet stablePath is still expected, so it must come from the
    // by-id link and not from the serial attribute.
    QTest::newRow("no strings: the driver") << AddPort([](SysfsFixture &s) {
        return s.addUsbSerialPort("ttyUSB0", {"1a86", "7523", "0264", "", ""}, "ch341");
    }) << "usb-1a86_USB_Serial-if00-port0"
                                            << "ch341"
                                            << "";
    // A PNP port is named ttyUSB0 here so that it sits at the same index and matches the same link
    // name as the USB rows.
    QTest::newRow("built-in UART: the driver")
        << AddPort([](SysfsFixture &s) { return s.addPnpPort("ttyUSB0"); }) << ""
        << "serial"
        << "";
    // Control characters stay as the device reported them; whoever shows them escapes them.
    QTest::newRow("control characters in strings") << AddPort([](SysfsFixture &s) {
        // The tab, newline and control byte must come back unchanged in the description and the
        // serial number.
        const SysfsFixture::Port port = s.addUsbSerialPort(
            "ttyUSB0", {"0403", "6001", "0600", "A\tB", "Bad\tname\nhere\x01"}, "ftdi_sio");
        s.writeAttribute(port.usbDeviceDir, "serial", "S\n1");
        return port;
    }) << ""
                                                   << "Bad\tname\nhere\x01 (A\tB)"
                                                   << "S\n1";
}

void SysfsPortsTest::adapterDetails()
{
    QFETCH(AddPort, addPort);
    QFETCH(QString, stableLink);
    QFETCH(QString, description);
    QFETCH(QString, serialNumber);

    SysfsFixture sysfs;
    // ttyACM0 sorts before ttyUSB0, so the port under test is always at index 1.
    addPort(sysfs);
    // A stable link of another port must not be taken for this one's.
    sysfs.addCdcAcmPort("ttyACM0");
    QVERIFY(sysfs.addStableLink("ttyACM0", "usb-Raspberry_Pi_Pico-if00"));
    // With no link in the row, the port must get an empty stablePath, even though the ttyACM0 link
    // sits in the same folder.
    if (!stableLink.isEmpty())
        QVERIFY(sysfs.addStableLink("ttyUSB0", stableLink));
    QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));

    const QList<PortInfo> ports = enumerate(sysfs);
    QCOMPARE(portNames(ports), (QStringList{"ttyACM0", "ttyUSB0"}));
    const PortInfo &info = ports.at(1);
    QCOMPARE(info.description, description);
    QCOMPARE(info.serialNumber, serialNumber);
    QCOMPARE(info.stablePath,
             stableLink.isEmpty() ? QString() : sysfs.devRoot() + "/serial/by-id/" + stableLink);
    QCOMPARE(ports.at(0).stablePath, sysfs.devRoot() + "/serial/by-id/usb-Raspberry_Pi_Pico-if00");
}

// rfcomm followed by digits is listed even with no parent device, whether the number has one digit
// or two; rfcommx and a virtual console are not.
void SysfsPortsTest::bluetoothPorts_data()
{
    QTest::addColumn<AddPort>("addPort");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("bound, not connected: no parent device")
        << AddPort([](SysfsFixture &s) { return s.addBluetoothPort("rfcomm0"); })
        << QStringList{"rfcomm0", "ttyS0"};
    QTest::newRow("two-digit number")
        << AddPort([](SysfsFixture &s) { return s.addBluetoothPort("rfcomm12"); })
        << QStringList{"rfcomm12", "ttyS0"};
    QTest::newRow("virtual console stays out")
        << AddPort([](SysfsFixture &s) { return s.addVirtualTty("tty2"); }) << QStringList{"ttyS0"};
    QTest::newRow("not an rfcomm name")
        << AddPort([](SysfsFixture &s) { return s.addVirtualTty("rfcommx"); })
        << QStringList{"ttyS0"};
}

void SysfsPortsTest::bluetoothPorts()
{
    QFETCH(AddPort, addPort);
    QFETCH(QStringList, names);

    SysfsFixture sysfs;
    addPort(sysfs);
    // ttyS0 is always added, so the list is never empty and sorts after the Bluetooth entries.
    sysfs.addPnpPort("ttyS0");
    QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));

    const QList<PortInfo> ports = enumerate(sysfs);
    QCOMPARE(portNames(ports), names);
    for (const PortInfo &info : ports) {
        if (!info.portName.startsWith("rfcomm"))
            continue;
        QCOMPARE(info.devicePath, sysfs.devRoot() + "/" + info.portName);
        // A Bluetooth entry gets a fixed friendly name, description and enumerator name, no
        // physical name and a vendor of 0, since there is no device folder to read them from.
        QCOMPARE(info.friendlyName, "Bluetooth serial (" + info.portName + ")");
        QCOMPARE(info.description, QString("Bluetooth serial"));
        QCOMPARE(info.enumeratorName, QString("BLUETOOTH"));
        QCOMPARE(info.physicalName, QString());
        QCOMPARE(info.vendorId, 0);
    }
}

// The first three names are not valid UTF-8, as the row names say; the last one is valid UTF-8 and
// must come through the same way.
void SysfsPortsTest::namesNotUtf8_data()
{
    QTest::addColumn<QByteArray>("name");

    QTest::newRow("Latin-1 byte") << QByteArray("ttyUSB\xe4");
    QTest::newRow("UTF-8 cut off") << QByteArray("ttyUSB\xc3");
    QTest::newRow("stray continuation byte") << QByteArray("tty\x80USB");
    QTest::newRow("UTF-8 all through") << QByteArray("tty\xc3\x9cSB");
}

// A name is bytes to the kernel. Whatever they are, the port is listed, and its paths lead to
// its files byte for byte.
void SysfsPortsTest::namesNotUtf8()
{
    QFETCH(QByteArray, name);

    SysfsFixture sysfs;
    const SysfsFixture::Port port = sysfs.addFtdiAdapter("ttyUSB0");
    // renameTty gives the tty entry and its device node the raw bytes of name, and points the
    // by-id link at the renamed node.
    QVERIFY(sysfs.renameTty("ttyUSB0", name, port, "usb-FTDI_FT232R_USB_UART_A1-if00-port0"));
    QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));

    const QList<PortInfo> ports = enumerate(sysfs);
    QCOMPARE(ports.size(), 1);
    const PortInfo &info = ports.first();
    QCOMPARE(info.portName, SystemName::fromBytes(name));
    // The name must convert back to exactly the same bytes, and stat on the built device path must
    // find the node the fixture made.
    QCOMPARE(SystemName::toBytes(info.portName), name);
    QCOMPARE(info.devicePath, sysfs.devRoot() + "/" + info.portName);
    struct stat status = {};
    QCOMPARE(::stat(SystemName::toBytes(info.devicePath).constData(), &status), 0);
    QCOMPARE(info.physicalName, port.deviceDir);
    QCOMPARE(info.friendlyName, "FTDI FT232R USB UART (" + info.portName + ")");
    QCOMPARE(info.vendorId, 0x0403);
    QCOMPARE(info.productId, 0x6001);
    QCOMPARE(info.stablePath,
             sysfs.devRoot() + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0");
}

void SysfsPortsTest::appendsToTheList()
{
    SysfsFixture sysfs;
    sysfs.addFtdiAdapter("ttyUSB0");
    QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));

    PortEnumeration::setSysfsRoot(sysfs.root());
    // The list already holds one entry, so the enumeration must append after it and leave it in
    // place.
    QList<PortInfo> ports(1);
    ports[0].portName = "earlier";
    enumeratePorts(ports);
    QCOMPARE(portNames(ports), (QStringList{"earlier", "ttyUSB0"}));
}

void SysfsPortsTest::nothingCached()
{
    // Each enumeration reads the tree afresh, so changes made between two runs show up in the
    // second.
    SysfsFixture sysfs;
    const SysfsFixture::Port first = sysfs.addFtdiAdapter("ttyUSB0");
    QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));
    QCOMPARE(portNames(enumerate(sysfs)), QStringList{"ttyUSB0"});

    // Plugging in a second adapter and renaming the first one's product are seen at once.
    sysfs.addCdcAcmPort("ttyACM0");
    QVERIFY(sysfs.writeAttribute(first.usbDeviceDir, "product", "Renamed"));
    QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));
    const QList<PortInfo> ports = enumerate(sysfs);
    QCOMPARE(portNames(ports), (QStringList{"ttyACM0", "ttyUSB0"}));
    // The new product string is used in the friendly name at once: FTDI Renamed.
    QCOMPARE(ports.at(1).friendlyName, "FTDI Renamed (ttyUSB0)");

    // Unplugging removes the entry from the tty class.
    QVERIFY(QFile::remove(sysfs.root() + "/class/tty/ttyUSB0"));
    // After the tty class entry is removed, the adapter is gone from the next enumeration although
    // its device folders remain.
    QCOMPARE(portNames(enumerate(sysfs)), QStringList{"ttyACM0"});
}

// These checks hold for any machine and pass with no ports at all; the count is logged only for
// information.
void SysfsPortsTest::realSysfs()
{
    // Only looks: no port of this machine is opened.
    PortEnumeration::setSysfsRoot("/sys");
    QList<PortInfo> ports;
    enumeratePorts(ports);
    for (const PortInfo &info : std::as_const(ports)) {
        QVERIFY(!info.portName.isEmpty());
        // The device root is /dev here, as cleanup left it, so each node name is /dev/ plus the
        // port name.
        QCOMPARE(info.deviceName, "/dev/" + info.portName);
        QCOMPARE(info.devicePath, info.deviceName);
        QVERIFY2(QFileInfo::exists("/sys/class/tty/" + info.portName + "/device"),
                 qPrintable(info.portName));
        QVERIFY2(info.physicalName.startsWith("/sys/devices/"), qPrintable(info.physicalName));
        QVERIFY(info.friendlyName.contains(info.portName));
    }
    qInfo("%lld ports on this machine", qlonglong(ports.size()));
}

// Creates a QCoreApplication with no GUI, which is enough for the message handler and for QDir.
QTEST_GUILESS_MAIN(SysfsPortsTest)
#include "tst_sysfsports.moc"
