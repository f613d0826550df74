// SPDX-License-Identifier: GPL-3.0-or-later
#include "portenumeration.h"

#include <QTest>

using PortEnumeration::DeviceRecord;

// Lets DeviceRecord, and so QList<DeviceRecord>, serve as a QTest data column in
// appendComPorts_data.
Q_DECLARE_METATYPE(PortEnumeration::DeviceRecord)

// The rules that turn what Windows reports about its Ports-class devices into port records.
class PortEnumerationTest : public QObject
{
    Q_OBJECT

private slots:
    void comFilter_data();
    void comFilter();
    void portNames_data();
    void portNames();
    void usbIds_data();
    void usbIds();
    void portInfoTakesEveryField();
    void appendComPorts_data();
    void appendComPorts();
    void appendKeepsWhatIsThere();
    void sysfsRoot();
};

// A null hardwareId leaves hardwareIds empty, while an empty but non-null one would give a
// one-element list; device(QString()) gives a record with no port name.
static DeviceRecord device(const QString &portName, const QString &hardwareId = QString())
{
    DeviceRecord record;
    record.portName = portName;
    if (!hardwareId.isNull())
        record.hardwareIds = {hardwareId};
    return record;
}

// The rows pin the rule down: upper-case COM at the very start, then at least one ASCII digit,
// with anything allowed after the digits, so COM3A is listed but COMA3 is not.
void PortEnumerationTest::comFilter_data()
{
    QTest::addColumn<QString>("portName");
    QTest::addColumn<bool>("listed");

    QTest::newRow("COM1") << "COM1" << true;
    QTest::newRow("COM256") << "COM256" << true;
    QTest::newRow("suffix after digits") << "COM3A" << true;
    QTest::newRow("lower case") << "com3" << false;
    QTest::newRow("mixed case") << "Com3" << false;
    QTest::newRow("no digit") << "COM" << false;
    QTest::newRow("letter before digit") << "COMA3" << false;
    QTest::newRow("not at start") << "XCOM3" << false;
    QTest::newRow("leading space") << " COM3" << false;
    QTest::newRow("printer port") << "LPT1" << false;
    QTest::newRow("no port name") << "" << false;
    // A Unicode digit outside ASCII does not count, so the name is rejected.
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("COM\u0663") << false;
}

void PortEnumerationTest::comFilter()
{
    QFETCH(QString, portName);
    QFETCH(bool, listed);
    QCOMPARE(PortEnumeration::isComPortName(portName), listed);
}

void PortEnumerationTest::portNames_data()
{
    QTest::addColumn<QString>("portName");
    QTest::addColumn<QString>("openName");

    QTest::newRow("COM1") << "COM1"
                          << "COM1";
    QTest::newRow("COM9 stays plain") << "COM9"
                                      << "COM9";
    QTest::newRow("COM10 is the first prefixed") << "COM10"
                                                 << "\\\\.\\COM10";
    QTest::newRow("COM12") << "COM12"
                           << "\\\\.\\COM12";
    QTest::newRow("COM256") << "COM256"
                            << "\\\\.\\COM256";
    QTest::newRow("leading zero, value below 10") << "COM09"
                                                  << "COM09";
    QTest::newRow("leading zero, value 10") << "COM010"
                                            << "\\\\.\\COM010";
    QTest::newRow("suffix, number below 10") << "COM3A"
                                             << "COM3A";
    QTest::newRow("suffix, number 10") << "COM10B"
                                       << "\\\\.\\COM10B";
    QTest::newRow("lower case stays as it is") << "com12"
                                               << "com12";
    QTest::newRow("printer port") << "LPT1"
                                  << "LPT1";
    QTest::newRow("number too large to read") << "COM99999999999"
                                              << "COM99999999999";
    QTest::newRow("empty") << ""
                           << "";
}

void PortEnumerationTest::portNames()
{
    QFETCH(QString, portName);
    QFETCH(QString, openName);

    // readPortNames leaves portName as given and sets deviceName and devicePath to the same open
    // name, as the three comparisons check.
    PortInfo info;
    PortEnumeration::readPortNames(portName, info);
    QCOMPARE(info.portName, portName);
    QCOMPARE(info.deviceName, openName);
    QCOMPARE(info.devicePath, openName);
}

// The IDs come from a VID_ value followed by &PID_ and a value, both non-empty, read as
// hexadecimal in any case. Each value is converted on its own, so one that is not hexadecimal,
// holds an underscore or overflows 32 bits becomes 0 while the other is still read. Without a
// complete pair, as with vendor only or an empty vendor, both stay 0.
void PortEnumerationTest::usbIds_data()
{
    QTest::addColumn<QString>("hardwareId");
    QTest::addColumn<qint32>("vendorId");
    QTest::addColumn<qint32>("productId");

    QTest::newRow("upper case") << "USB\\VID_0403&PID_6001&REV_0600" << 0x0403 << 0x6001;
    QTest::newRow("lower case") << "usb\\vid_abcd&pid_beef&rev_0100" << 0xabcd << 0xbeef;
    QTest::newRow("mixed case") << "USB\\Vid_067b&Pid_2303" << 0x067b << 0x2303;
    // The VID_0403+PID_6001 pair is not joined by &, so the later VID_1A86&PID_7523 pair gives
    // 0x1a86 and 0x7523.
    QTest::newRow("first complete pair")
        << "FTDIBUS\\VID_0403+PID_6001&VID_1A86&PID_7523" << 0x1a86 << 0x7523;
    QTest::newRow("not hexadecimal") << "USB\\VID_XYZ1&PID_6001" << 0 << 0x6001;
    QTest::newRow("product not hexadecimal") << "USB\\VID_0403&PID_60G1" << 0x0403 << 0;
    QTest::newRow("underscore inside capture") << "USB\\VID_04_03&PID_6001" << 0 << 0x6001;
    // 0x100000000 needs 33 bits, so the vendor is 0, while PID 1 is still read.
    QTest::newRow("too large for 32 bits") << "USB\\VID_100000000&PID_1" << 0 << 1;
    QTest::newRow("built-in port") << "ACPI\\PNP0501" << 0 << 0;
    QTest::newRow("vendor only") << "USB\\VID_0403" << 0 << 0;
    QTest::newRow("empty vendor") << "USB\\VID_&PID_6001" << 0 << 0;
    QTest::newRow("no hardware ID") << "" << 0 << 0;
}

void PortEnumerationTest::usbIds()
{
    QFETCH(QString, hardwareId);
    QFETCH(qint32, vendorId);
    QFETCH(qint32, productId);

    PortInfo info;
    PortEnumeration::readUsbIds(hardwareId, info);
    QCOMPARE(info.vendorId, vendorId);
    QCOMPARE(info.productId, productId);
}

void PortEnumerationTest::portInfoTakesEveryField()
{
    DeviceRecord record;
    record.friendlyName = "USB Serial Port (COM12)";
    record.physicalName = "\\Device\\VCP0";
    record.enumeratorName = "FTDIBUS";
    // Only the first hardware ID counts, even when a later one has IDs and it has none.
    record.hardwareIds = {"FTDIBUS\\COMPORT&VID_0403&PID_6015", "USB\\VID_1111&PID_2222"};
    record.portName = "COM12";

    PortInfo info;
    // readPortInfo builds the open name from portName as readPortNames does, COM12 giving
    // \\.\COM12, and reads the IDs from the first hardware ID only.
    PortEnumeration::readPortInfo(record, info);
    QCOMPARE(info.portName, "COM12");
    QCOMPARE(info.deviceName, "\\\\.\\COM12");
    QCOMPARE(info.devicePath, "\\\\.\\COM12");
    QCOMPARE(info.physicalName, "\\Device\\VCP0");
    QCOMPARE(info.friendlyName, "USB Serial Port (COM12)");
    // The chooser shows the port name beside it, so it is left out here.
    QCOMPARE(info.description, "USB Serial Port");
    QCOMPARE(info.enumeratorName, "FTDIBUS");
    QCOMPARE(info.vendorId, 0x0403);
    QCOMPARE(info.productId, 0x6015);

    // With a built-in ACPI ID first, both IDs stay 0 although the second entry has a complete
    // pair.
    record.hardwareIds = {"ACPI\\PNP0501", "USB\\VID_1111&PID_2222"};
    PortInfo builtIn;
    PortEnumeration::readPortInfo(record, builtIn);
    QCOMPARE(builtIn.vendorId, 0);
    QCOMPARE(builtIn.productId, 0);
}

// The rows show that only names passing isComPortName are kept, that the input order is kept with
// no sorting, and that a duplicate name is listed twice.
void PortEnumerationTest::appendComPorts_data()
{
    QTest::addColumn<QList<DeviceRecord>>("devices");
    QTest::addColumn<QStringList>("portNames");
    QTest::addColumn<QStringList>("devicePaths");

    QTest::newRow("COM1, LPT1, COM12")
        << QList<DeviceRecord>{device("COM1"), device("LPT1"), device("COM12")}
        << QStringList{"COM1", "COM12"} << QStringList{"COM1", "\\\\.\\COM12"};
    QTest::newRow("order of the service kept")
        << QList<DeviceRecord>{device("COM12"), device("COM3"), device("COM1")}
        << QStringList{"COM12", "COM3", "COM1"} << QStringList{"\\\\.\\COM12", "COM3", "COM1"};
    QTest::newRow("COM9 plain, COM10 prefixed")
        << QList<DeviceRecord>{device("COM9"), device("COM10")} << QStringList{"COM9", "COM10"}
        << QStringList{"COM9", "\\\\.\\COM10"};
    QTest::newRow("com3 dropped, COM3A kept")
        << QList<DeviceRecord>{device("com3"), device("COM3A")} << QStringList{"COM3A"}
        << QStringList{"COM3A"};
    QTest::newRow("device without port name dropped")
        << QList<DeviceRecord>{device("COM2"), device(QString()), device("COM4")}
        << QStringList{"COM2", "COM4"} << QStringList{"COM2", "COM4"};
    QTest::newRow("same name twice") << QList<DeviceRecord>{device("COM5"), device("COM5")}
                                     << QStringList{"COM5", "COM5"} << QStringList{"COM5", "COM5"};
    QTest::newRow("printer ports only")
        << QList<DeviceRecord>{device("LPT1"), device("LPT2")} << QStringList{} << QStringList{};
    QTest::newRow("no devices") << QList<DeviceRecord>{} << QStringList{} << QStringList{};
}

void PortEnumerationTest::appendComPorts()
{
    QFETCH(QList<DeviceRecord>, devices);
    QFETCH(QStringList, portNames);
    QFETCH(QStringList, devicePaths);

    QList<PortInfo> list;
    PortEnumeration::appendComPorts(devices, list);
    QStringList names;
    QStringList paths;
    for (const PortInfo &info : std::as_const(list)) {
        names << info.portName;
        paths << info.devicePath;
        // For each appended entry the device name and device path must be the same string.
        QCOMPARE(info.deviceName, info.devicePath);
    }
    QCOMPARE(names, portNames);
    QCOMPARE(paths, devicePaths);
}

void PortEnumerationTest::appendKeepsWhatIsThere()
{
    // The list starts with one entry, so the three appended devices land at indices 1 to 3 and
    // entry 0 must come through untouched.
    QList<PortInfo> list(1);
    list[0].portName = "COM7";
    list[0].vendorId = 7;

    const QList<DeviceRecord> devices = {
        device("COM1", "USB\\VID_0403&PID_6001&REV_0600"),
        device("COM2", "ACPI\\PNP0501"),
        device("COM3"),
    };
    PortEnumeration::appendComPorts(devices, list);

    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(0).portName, "COM7");
    QCOMPARE(list.at(0).vendorId, 7);
    QCOMPARE(list.at(1).vendorId, 0x0403);
    QCOMPARE(list.at(1).productId, 0x6001);
    // Every device starts from a fresh record: nothing carries over from the one before.
    QCOMPARE(list.at(2).vendorId, 0);
    QCOMPARE(list.at(2).productId, 0);
    QCOMPARE(list.at(3).vendorId, 0);
    QCOMPARE(list.at(3).productId, 0);
}

// The sysfs root is process-wide state with /sys as its default; the test puts /sys back so no
// later test inherits the fixture path.
void PortEnumerationTest::sysfsRoot()
{
    QCOMPARE(PortEnumeration::sysfsRoot(), "/sys");
    PortEnumeration::setSysfsRoot("/tmp/fixture");
    QCOMPARE(PortEnumeration::sysfsRoot(), "/tmp/fixture");
    PortEnumeration::setSysfsRoot("/sys");
    QCOMPARE(PortEnumeration::sysfsRoot(), "/sys");
}

// No QCoreApplication is created, which the pure functions under test do not need.
QTEST_APPLESS_MAIN(PortEnumerationTest)
#include "tst_portenumeration.moc"
