// SPDX-License-Identifier: GPL-3.0-or-later
#include "portnaming.h"
#include "portselection.h"
#include "systemname.h"

#include <QTest>

// How ports are named, recognised and chosen, the same in the window and the command line.
class PortRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Each check pairs a _data slot, which fills a table of named columns and rows, with the slot
    // of the same name that QTest then runs once per row, fetching that row's values by column
    // name.
    void displayName_data();
    void displayName();
    void usbIds_data();
    void usbIds();
    void stableIdentity_data();
    void stableIdentity();
    void kinds_data();
    void kinds();
    void escapeField_data();
    void escapeField();
    void choose_data();
    void choose();
    // adapters has no data table: it checks one fixed mixed list for both which ports are kept and
    // their order.
    void adapters();
};

// Registers PortInfo with Qt's meta-type system so it can be a column type in QTest::addColumn and
// be read back with QFETCH; the PortInfo tables below depend on it.
Q_DECLARE_METATYPE(PortInfo)

static PortInfo usbAdapter(const QString &name, const QString &serial = QString(),
                           const QString &stablePath = QString())
{
    // Models an FTDI USB adapter: USB enumerator, vendor 0x0403 and product 0x6001, so with a
    // serial number stableIdentity yields usb:0403:6001:<serial>.
    PortInfo info;
    info.portName = name;
    info.devicePath = "/dev/" + name;
    info.enumeratorName = "USB";
    info.vendorId = 0x0403;
    info.productId = 0x6001;
    info.description = "FT232R USB UART (FTDI)";
    // An empty serial or stable path stands for one that discovery did not report; the
    // stableIdentity rows vary exactly these two fields.
    info.serialNumber = serial;
    info.stablePath = stablePath;
    return info;
}

static PortInfo builtInUart(const QString &name)
{
    // PNP enumerator and no USB IDs: the kinds table expects such a port to count as built in and
    // not as an adapter.
    PortInfo info;
    info.portName = name;
    info.devicePath = "/dev/" + name;
    info.enumeratorName = "PNP";
    info.description = "serial";
    return info;
}

static PortInfo bluetooth(const QString &name)
{
    // BLUETOOTH enumerator with both IDs left at 0, which the kinds table still expects to count
    // as an adapter, so it can win plug-in detection like a USB adapter.
    PortInfo info;
    info.portName = name;
    info.devicePath = "/dev/" + name;
    info.enumeratorName = "BLUETOOTH";
    info.description = "Bluetooth serial";
    return info;
}

static PortInfo typedPath(const QString &path)
{
    // Only name and path are set, as for a path the user typed: with no enumerator it is neither
    // an adapter nor built in, and with no description displayName shows just the path.
    PortInfo info;
    info.portName = path;
    info.devicePath = path;
    return info;
}

void PortRulesTest::displayName_data()
{
    QTest::addColumn<PortInfo>("info");
    QTest::addColumn<QString>("expected");

    // The display name joins the port name and the description with an em dash (U+2014).
    QTest::newRow("adapter") << usbAdapter("ttyUSB0")
                             << QString::fromUtf8("ttyUSB0 \u2014 FT232R USB UART (FTDI)");
    QTest::newRow("Bluetooth") << bluetooth("rfcomm0")
                               << QString::fromUtf8("rfcomm0 \u2014 Bluetooth serial");
    QTest::newRow("nothing known") << typedPath("/tmp/tester") << "/tmp/tester";
    // A description equal to the port name adds nothing, so the name is shown once without the
    // dash.
    PortInfo same = builtInUart("COM3");
    same.description = "COM3";
    QTest::newRow("description is the name") << same << "COM3";
    // Control characters in the description go through the same escaping as escapeField, so a
    // newline or tab cannot break the shown line.
    PortInfo control = usbAdapter("ttyUSB0");
    control.description = "Line\none\ttwo";
    QTest::newRow("control characters escaped")
        << control << QString::fromUtf8("ttyUSB0 \u2014 Line\\none\\ttwo");
}

void PortRulesTest::displayName()
{
    QFETCH(PortInfo, info);
    QFETCH(QString, expected);
    QCOMPARE(PortNaming::displayName(info), expected);
}

void PortRulesTest::usbIds_data()
{
    QTest::addColumn<qint32>("vendorId");
    QTest::addColumn<qint32>("productId");
    QTest::addColumn<QString>("expected");

    // Each ID is printed as four lower-case hex digits, vendor first, joined by a colon: 0x1 and
    // 0xa become 0001:000a.
    QTest::newRow("both") << 0x0403 << 0x6001 << "0403:6001";
    QTest::newRow("small numbers, four digits") << 0x1 << 0xa << "0001:000a";
    // 0 is what port discovery leaves for an ID it could not read: never shown as 0000.
    QTest::newRow("vendor unknown") << 0 << 0x6001 << "";
    QTest::newRow("product unknown") << 0x0403 << 0 << "";
    QTest::newRow("neither") << 0 << 0 << "";
}

void PortRulesTest::usbIds()
{
    QFETCH(qint32, vendorId);
    QFETCH(qint32, productId);
    QFETCH(QString, expected);
    // Only the two IDs are set; every other field keeps PortInfo's default.
    PortInfo info;
    info.vendorId = vendorId;
    info.productId = productId;
    QCOMPARE(PortNaming::usbIds(info), expected);
}

void PortRulesTest::stableIdentity_data()
{
    QTest::addColumn<PortInfo>("info");
    QTest::addColumn<QString>("expected");

    // A by-id link whose last path component becomes the identity when no serial-based identity
    // can be formed.
    const QString link = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0";
    // With both IDs and a serial number, the serial form wins over the link:
    // usb:vendor:product:serial in four-digit hex.
    QTest::newRow("serial number and stable link: IDs and serial number")
        << usbAdapter("ttyUSB1", "A10K1234", link) << "usb:0403:6001:A10K1234";
    QTest::newRow("serial number only")
        << usbAdapter("ttyUSB1", "A10K1234") << "usb:0403:6001:A10K1234";
    QTest::newRow("stable link only")
        << usbAdapter("ttyUSB1", QString(), "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0")
        << "by-id:usb-1a86_USB_Serial-if00-port0";
    QTest::newRow("neither") << usbAdapter("ttyUSB1") << "";
    // A serial number alone is not enough: with both IDs zero and no link the identity is empty,
    // never one built from zeros.
    PortInfo noIds = usbAdapter("ttyUSB1", "A10K1234");
    noIds.vendorId = 0;
    noIds.productId = 0;
    QTest::newRow("serial number without IDs") << noIds << "";
    // With only the vendor ID lost the serial form cannot be built, so the stable link is used, by
    // its file name alone.
    PortInfo halfIds = usbAdapter("ttyUSB1", "A10K1234", link);
    halfIds.vendorId = 0;
    QTest::newRow("serial number without the vendor ID: stable link")
        << halfIds << "by-id:usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0";
    // A built-in UART has neither serial nor link, so it has no identity and choose must fall back
    // on names.
    QTest::newRow("built-in UART") << builtInUart("ttyS0") << "";
}

void PortRulesTest::stableIdentity()
{
    QFETCH(PortInfo, info);
    QFETCH(QString, expected);
    QCOMPARE(PortNaming::stableIdentity(info), expected);
    // The name the system gave it this time plays no part.
    info.portName = "ttyUSB9";
    info.devicePath = "/dev/ttyUSB9";
    QCOMPARE(PortNaming::stableIdentity(info), expected);
}

void PortRulesTest::kinds_data()
{
    QTest::addColumn<QString>("enumerator");
    QTest::addColumn<qint32>("vendorId");
    QTest::addColumn<qint32>("productId");
    QTest::addColumn<bool>("adapter");
    QTest::addColumn<bool>("builtIn");

    // Per these rows, an adapter is a port on the USB or a Bluetooth enumerator of either system,
    // or one with any nonzero USB ID; built-in ports are those on PNP, PCI, PLATFORM or ACPI.
    QTest::newRow("USB") << "USB" << 0x0403 << 0x6001 << true << false;
    QTest::newRow("USB without IDs") << "USB" << 0 << 0 << true << false;
    QTest::newRow("adapter driver's own bus, with USB IDs")
        << "FTDIBUS" << 0x0403 << 0x6015 << true << false;
    // A single nonzero ID is enough to make a port on a driver-named bus an adapter.
    QTest::newRow("vendor ID only") << "FTDIBUS" << 0x0403 << 0 << true << false;
    QTest::newRow("product ID only") << "FTDIBUS" << 0 << 0x6015 << true << false;
    QTest::newRow("Bluetooth on Linux") << "BLUETOOTH" << 0 << 0 << true << false;
    QTest::newRow("Bluetooth on Windows") << "BTHENUM" << 0 << 0 << true << false;
    QTest::newRow("PNP") << "PNP" << 0 << 0 << false << true;
    QTest::newRow("PCI card") << "PCI" << 0 << 0 << false << true;
    QTest::newRow("platform") << "PLATFORM" << 0 << 0 << false << true;
    QTest::newRow("ACPI on Windows") << "ACPI" << 0 << 0 << false << true;
    // An empty enumerator, as for a typed path, is neither kind.
    QTest::newRow("typed path") << "" << 0 << 0 << false << false;
}

void PortRulesTest::kinds()
{
    QFETCH(QString, enumerator);
    QFETCH(qint32, vendorId);
    QFETCH(qint32, productId);
    QFETCH(bool, adapter);
    QFETCH(bool, builtIn);
    PortInfo info;
    info.enumeratorName = enumerator;
    info.vendorId = vendorId;
    info.productId = productId;
    QCOMPARE(PortNaming::isAdapter(info), adapter);
    QCOMPARE(PortNaming::isBuiltIn(info), builtIn);
}

void PortRulesTest::escapeField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "FT232R USB UART"
                           << "FT232R USB UART";
    // Tab and line feed get their short C escapes; other control characters (CR, NUL, ESC, DEL and
    // the C1 range) become \x followed by two lower-case hex digits.
    QTest::newRow("tab") << "a\tb"
                         << "a\\tb";
    QTest::newRow("line feed") << "a\nb"
                               << "a\\nb";
    QTest::newRow("carriage return") << "a\rb"
                                     << "a\\x0db";
    QTest::newRow("NUL and escape") << QString::fromLatin1("a\0b\x1b", 4) << "a\\x00b\\x1b";
    QTest::newRow("delete") << "a\x7f"
                            << "a\\x7f";
    QTest::newRow("C1 control") << QString(QChar(0x85)) << "\\x85";
    // A backslash is doubled so that an escape in the output cannot be mistaken for text: the
    // input a, backslash, t, b becomes a\\tb.
    QTest::newRow("backslash") << "a\\tb"
                               << "a\\\\tb";
    QTest::newRow("umlauts stay") << QString::fromUtf8("Gerät") << QString::fromUtf8("Gerät");
    // Each byte of a name that is not valid UTF-8 is expected to come out as its own \x escape, so
    // 0xff and 0x80 remain visible.
    QTest::newRow("a name's byte that is not UTF-8")
        << SystemName::fromBytes("tty\xff\x80") << "tty\\xff\\x80";
    // U+1F480, whose second half looks like an escaped byte on its own.
    QTest::newRow("characters beyond 16 bits stay")
        << QString::fromUtf8("\xf0\x9f\x92\x80") << QString::fromUtf8("\xf0\x9f\x92\x80");
    QTest::newRow("empty") << ""
                           << "";
}

void PortRulesTest::escapeField()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString escaped = PortNaming::escapeField(text);
    QCOMPARE(escaped, expected);
    // Beyond the exact text, every output character must be at or above 0x20 and not DEL, whatever
    // the row.
    for (const QChar c : escaped)
        QVERIFY2(c.unicode() >= 0x20 && c.unicode() != 0x7f, qPrintable(escaped));
}

void PortRulesTest::choose_data()
{
    // Columns: the listed ports, the currently chosen name (empty on a first build), the
    // remembered stable identity, the stored port name, the names that appeared since the last
    // refresh, and the expected index into ports.
    QTest::addColumn<QList<PortInfo>>("ports");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("appeared");
    QTest::addColumn<int>("expected");

    // Fixed ports: a built-in UART, two FTDI adapters told apart only by serial, and a Bluetooth
    // port; idA and idB are the identities those serials produce.
    const PortInfo s0 = builtInUart("ttyS0");
    const PortInfo usb0 = usbAdapter("ttyUSB0", "AAA");
    const PortInfo usb1 = usbAdapter("ttyUSB1", "BBB");
    const PortInfo bt0 = bluetooth("rfcomm0");
    const QString idA = "usb:0403:6001:AAA";
    const QString idB = "usb:0403:6001:BBB";
    const QList<PortInfo> three{s0, usb0, usb1};

    // With no ports the result is -1, whatever else is known.
    QTest::newRow("no ports") << QList<PortInfo>() << "ttyS0" << idA << "ttyS0" << QStringList()
                              << -1;
    // Building and refreshing.
    QTest::newRow("first build: nothing known") << three << ""
                                                << ""
                                                << "" << QStringList() << 0;
    QTest::newRow("first build: stored name") << three << ""
                                              << ""
                                              << "ttyUSB1" << QStringList() << 2;
    // First build priority: remembered identity, then stored name, then index 0. idA matches
    // ttyUSB0 at index 1, which beats the stored ttyUSB1 at index 2.
    QTest::newRow("first build: identity before stored name")
        << three << "" << idA << "ttyUSB1" << QStringList() << 1;
    // idA's adapter is absent, so the stored name ttyUSB1, now at index 1, is used.
    QTest::newRow("first build: identity absent, stored name")
        << QList<PortInfo>{s0, usb1} << "" << idA << "ttyUSB1" << QStringList() << 1;
    // A current name still in the list wins over both the remembered identity and the stored name.
    QTest::newRow("refresh keeps the current choice over the stored name")
        << three << "ttyUSB1" << idA << "ttyUSB0" << QStringList() << 2;
    QTest::newRow("refresh: current gone, identity")
        << QList<PortInfo>{s0, usb0} << "ttyUSB1" << idA << "ttyS0" << QStringList() << 1;
    QTest::newRow("refresh: current gone, stored name")
        << QList<PortInfo>{s0, usb0} << "ttyUSB1" << idB << "ttyUSB0" << QStringList() << 1;
    QTest::newRow("refresh: current gone, first port") << QList<PortInfo>{s0, usb0} << "ttyUSB1"
                                                       << ""
                                                       << "ttyUSB7" << QStringList() << 0;
    // TTYUSB1 matches nothing because names compare case-sensitively, so the first port is taken.
    QTest::newRow("stored name compared exactly") << three << ""
                                                  << ""
                                                  << "TTYUSB1" << QStringList() << 0;
    // Plug-in detection.
    QTest::newRow("adapter plugged in while a built-in UART is chosen")
        << three << "ttyS0"
        << ""
        << "ttyS0" << QStringList{"ttyUSB1"} << 2;
    // A single newly appeared adapter takes over from a built-in UART, and a Bluetooth port counts
    // as one.
    QTest::newRow("Bluetooth port bound while a built-in UART is chosen")
        << QList<PortInfo>{bt0, s0} << "ttyS0"
        << ""
        << "" << QStringList{"rfcomm0"} << 0;
    // A single new adapter also takes over from another adapter.
    QTest::newRow("adapter plugged in while another adapter is chosen")
        << three << "ttyUSB0"
        << ""
        << "ttyUSB0" << QStringList{"ttyUSB1"} << 1;
    // Two adapters appearing at once are ambiguous, so the current UART stays.
    QTest::newRow("two adapters plugged in at once: the UART stays")
        << three << "ttyS0"
        << ""
        << "" << QStringList{"ttyUSB0", "ttyUSB1"} << 0;
    // A newly appeared built-in port never displaces the current choice.
    QTest::newRow("built-in UART appearing does not take over") << three << "ttyUSB0"
                                                                << ""
                                                                << "" << QStringList{"ttyS0"} << 1;
    QTest::newRow("first adapter plugged into an empty list") << QList<PortInfo>{usb0} << ""
                                                              << ""
                                                              << "" << QStringList{"ttyUSB0"} << 0;
    // A typed path also gives way to a single new adapter.
    QTest::newRow("adapter plugged in while a typed path is chosen")
        << QList<PortInfo>{s0, usb0, typedPath("/tmp/tester")} << "/tmp/tester"
        << ""
        << "" << QStringList{"ttyUSB0"} << 2;
    // The current adapter is gone and idA's port is not listed, so the newly appeared ttyUSB1 at
    // index 1 is taken.
    QTest::newRow("current adapter unplugged, another one plugged in")
        << QList<PortInfo>{s0, usb1} << "ttyUSB0" << idA << "ttyS0" << QStringList{"ttyUSB1"} << 1;
    // The current port vanished and several ports appeared: appeared lists rfcomm0 first,
    // Bluetooth counts as an adapter, so rfcomm0 at index 1 is chosen.
    QTest::newRow("current unplugged, several new: the first new adapter")
        << QList<PortInfo>{s0, bt0, usb1} << "ttyUSB0"
        << ""
        << "ttyS0" << QStringList{"rfcomm0", "ttyUSB1"} << 1;
    // Current port gone and nothing new: the stored name ttyUSB1 at index 1 is used.
    QTest::newRow("current unplugged, nothing new: the stored name")
        << QList<PortInfo>{s0, usb1} << "ttyUSB0"
        << ""
        << "ttyUSB1" << QStringList() << 1;
    // Re-plugging: the remembered adapter comes back under another name.
    QTest::newRow("re-plugged under a new name")
        << QList<PortInfo>{s0, usbAdapter("ttyUSB2", "AAA")} << "ttyS0" << idA << "ttyUSB0"
        << QStringList{"ttyUSB2"} << 1;
    // ttyUSB2 carries serial AAA, so it matches idA and beats ttyUSB1, which stood in as the
    // current choice.
    QTest::newRow("re-plugged while another adapter stood in")
        << QList<PortInfo>{s0, usb1, usbAdapter("ttyUSB2", "AAA")} << "ttyUSB1" << idA << "ttyUSB0"
        << QStringList{"ttyUSB2"} << 2;
    // Two adapters appeared, which alone would keep the UART, but one of them carries the
    // remembered identity, so it is chosen at index 2.
    QTest::newRow("re-plugged together with another adapter")
        << QList<PortInfo>{s0, usb1, usbAdapter("ttyUSB2", "AAA")} << "ttyS0" << idA << ""
        << QStringList{"ttyUSB1", "ttyUSB2"} << 2;
}

void PortRulesTest::choose()
{
    QFETCH(QList<PortInfo>, ports);
    QFETCH(QString, current);
    QFETCH(QString, identity);
    QFETCH(QString, stored);
    QFETCH(QStringList, appeared);
    QFETCH(int, expected);

    PortSelection::Situation situation;
    situation.currentName = current;
    situation.rememberedIdentity = identity;
    situation.storedName = stored;
    situation.appeared = appeared;
    // choose returns an index into ports, or -1 for none, compared as is.
    QCOMPARE(PortSelection::choose(ports, situation), expected);
}

void PortRulesTest::adapters()
{
    // Every kind of port is mixed, with adapters not adjacent, so the result shows adapters keeps
    // list order, includes Bluetooth and drops the built-in UART and the typed path.
    const QList<PortInfo> ports{builtInUart("ttyS0"), usbAdapter("ttyUSB0"), bluetooth("rfcomm0"),
                                typedPath("/tmp/tester"), usbAdapter("ttyUSB1")};
    QStringList names;
    for (const PortInfo &info : PortSelection::adapters(ports))
        names << info.portName;
    QCOMPARE(names, (QStringList{"ttyUSB0", "rfcomm0", "ttyUSB1"}));
    // A list without adapters yields an empty result, with no fallback to another port.
    QVERIFY(PortSelection::adapters({builtInUart("ttyS0")}).isEmpty());
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, which is all these checks need.
QTEST_GUILESS_MAIN(PortRulesTest)
#include "tst_portrules.moc"
