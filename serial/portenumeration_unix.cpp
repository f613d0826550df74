// Port discovery on Linux, from sysfs: every tty that the kernel ties to a device, and bound
// Bluetooth ports, with the stable names udev gives adapters below /dev/serial/by-id.

#include "portenumeration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

static bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Orders names as a person reads them: a run of digits counts by its value, so ttyUSB2 comes
// before ttyUSB10. Equal values differ by their written length (ttyS1 before ttyS01), which
// keeps this a total order and the result the same from call to call.
static bool naturalLessThan(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (!isAsciiDigit(a.at(i)) || !isAsciiDigit(b.at(j))) {
            if (a.at(i) != b.at(j))
                return a.at(i) < b.at(j);
            ++i;
            ++j;
            continue;
        }
        const qsizetype startA = i;
        const qsizetype startB = j;
        while (i < a.size() && isAsciiDigit(a.at(i)))
            ++i;
        while (j < b.size() && isAsciiDigit(b.at(j)))
            ++j;
        QStringView numberA = QStringView(a).mid(startA, i - startA);
        QStringView numberB = QStringView(b).mid(startB, j - startB);
        const qsizetype writtenA = numberA.size();
        const qsizetype writtenB = numberB.size();
        while (numberA.size() > 1 && numberA.front() == QLatin1Char('0'))
            numberA = numberA.mid(1);
        while (numberB.size() > 1 && numberB.front() == QLatin1Char('0'))
            numberB = numberB.mid(1);
        if (numberA.size() != numberB.size())
            return numberA.size() < numberB.size();
        if (const int order = numberA.compare(numberB))
            return order < 0;
        if (writtenA != writtenB)
            return writtenA < writtenB;
    }
    return i == a.size() && j < b.size();
}

// An attribute's text without the kernel's closing line feed; empty when it cannot be read.
static QString readAttribute(const QString &dir, const QString &name)
{
    QFile file(dir + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).trimmed();
}

// The name of the folder a link leads to, such as the bus behind `subsystem`.
static QString linkTargetName(const QString &dir, const QString &link)
{
    const QFileInfo entry(dir + QLatin1Char('/') + link);
    if (!entry.isSymLink())
        return QString();
    const QString target = entry.canonicalFilePath();
    return target.isEmpty() ? QString() : QFileInfo(target).fileName();
}

static bool isBelow(const QString &path, const QString &dir)
{
    return !dir.isEmpty() && path.startsWith(dir + QLatin1Char('/'));
}

// The device that sits on a bus, found by climbing from the tty's device. The kernel places
// devices of its own between the two: usb-serial for USB converters, and since Linux 6.5
// serial-base controller and port devices for every serial-core UART.
static QString findBusDevice(const QString &device, const QString &devicesRoot)
{
    for (QString dir = device; isBelow(dir, devicesRoot); dir = QFileInfo(dir).path()) {
        const QString subsystem = linkTargetName(dir, QStringLiteral("subsystem"));
        if (!subsystem.isEmpty() && subsystem != QLatin1String("usb-serial") &&
            subsystem != QLatin1String("serial-base"))
            return dir;
    }
    return QString();
}

// The USB device above an interface. Interfaces are named bus-port:config.interface, devices
// and hubs carry no colon; the IDs must come from the nearest device, not from a hub above it.
static QString findUsbDevice(const QString &busDevice, const QString &devicesRoot)
{
    for (QString dir = busDevice; isBelow(dir, devicesRoot); dir = QFileInfo(dir).path()) {
        if (linkTargetName(dir, QStringLiteral("subsystem")) == QLatin1String("usb") &&
            !QFileInfo(dir).fileName().contains(QLatin1Char(':')))
            return dir;
    }
    return QString();
}

// The first hardware ID in the form Windows gives it, so that one parser reads the IDs on
// every system. A missing ID is written as 0000 to keep the other one readable.
static QString usbHardwareId(const QString &usbDevice)
{
    const auto part = [&usbDevice](const char *name) {
        const QString value = readAttribute(usbDevice, QLatin1String(name));
        return value.isEmpty() ? QStringLiteral("0000") : value;
    };
    return QStringLiteral("USB\\VID_") + part("idVendor") + QStringLiteral("&PID_") +
           part("idProduct") + QStringLiteral("&REV_") + part("bcdDevice");
}

static QString usbDescription(const QString &usbDevice)
{
    const QString manufacturer = readAttribute(usbDevice, QStringLiteral("manufacturer"));
    const QString product = readAttribute(usbDevice, QStringLiteral("product"));
    if (manufacturer.isEmpty() || product.startsWith(manufacturer))
        return product;
    if (product.isEmpty())
        return manufacturer;
    return manufacturer + QLatin1Char(' ') + product;
}

// What the adapter calls itself, product first since that is what is printed on it, and the
// maker behind it unless the product already names the maker.
static QString usbProductAndMaker(const QString &usbDevice)
{
    const QString manufacturer = readAttribute(usbDevice, QStringLiteral("manufacturer"));
    const QString product = readAttribute(usbDevice, QStringLiteral("product"));
    if (manufacturer.isEmpty() || product.contains(manufacturer))
        return product;
    if (product.isEmpty())
        return manufacturer;
    return product + QStringLiteral(" (") + manufacturer + QLatin1Char(')');
}

// Bound RFCOMM ports: the kernel gives them a parent device only while a connection stands,
// yet they are worth offering before, since opening one makes the connection.
static bool isBluetoothPortName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^rfcomm\\d+$"));
    return pattern.match(name).hasMatch();
}

// The stable names that udev gives adapters, by the port name they lead to. The links are
// relative (../../ttyUSB0), so only the name of their target counts.
static QHash<QString, QString> stablePaths()
{
    QHash<QString, QString> paths;
    const QDir byId(PortEnumeration::deviceRoot() + QStringLiteral("/serial/by-id"));
    const QFileInfoList links =
        byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &link : links) {
        if (!link.isSymLink())
            continue;
        const QString port = QFileInfo(link.symLinkTarget()).fileName();
        if (!port.isEmpty() && !paths.contains(port))
            paths.insert(port, link.absoluteFilePath());
    }
    return paths;
}

// Ports of serial-core drivers report their UART type; 0 (PORT_UNKNOWN) means none answered.
// The 8250 driver registers such a placeholder for every line it may serve, found or not.
static bool hasNoUart(const QString &ttyDir)
{
    return readAttribute(ttyDir, QStringLiteral("type")) == QLatin1String("0");
}

static bool readPort(const QString &ttyDir, const QString &name, const QString &devicesRoot,
                     PortInfo &info)
{
    // Virtual consoles and pseudo-terminals have no `device` link.
    const QString device = QFileInfo(ttyDir + QStringLiteral("/device")).canonicalFilePath();
    const bool bluetooth = isBluetoothPortName(name);
    if ((device.isEmpty() && !bluetooth) || hasNoUart(ttyDir))
        return false;

    info.portName = name;
    info.deviceName = PortEnumeration::deviceRoot() + QLatin1Char('/') + name;
    info.devicePath = info.deviceName;
    info.physicalName = device;

    if (bluetooth) {
        info.enumeratorName = QStringLiteral("BLUETOOTH");
        info.description = QCoreApplication::translate("PortEnumeration", "Bluetooth serial");
        info.friendlyName = info.description + QStringLiteral(" (") + name + QLatin1Char(')');
        return true;
    }

    const QString busDevice = findBusDevice(device, devicesRoot);
    const QString bus = linkTargetName(busDevice, QStringLiteral("subsystem"));
    info.enumeratorName = bus.toUpper();

    QString description;
    QString hardwareId;
    if (bus == QLatin1String("usb")) {
        const QString usbDevice = findUsbDevice(busDevice, devicesRoot);
        if (!usbDevice.isEmpty()) {
            description = usbDescription(usbDevice);
            info.description = usbProductAndMaker(usbDevice);
            info.serialNumber = readAttribute(usbDevice, QStringLiteral("serial"));
            hardwareId = usbHardwareId(usbDevice);
        }
    } else if (!busDevice.isEmpty()) {
        hardwareId = info.enumeratorName + QLatin1Char('\\') + QFileInfo(busDevice).fileName();
    }
    if (description.isEmpty() && !busDevice.isEmpty())
        description = linkTargetName(busDevice, QStringLiteral("driver"));
    if (info.description.isEmpty())
        info.description = description;
    if (description.isEmpty())
        info.friendlyName = name;
    else
        info.friendlyName = description + QStringLiteral(" (") + name + QLatin1Char(')');
    PortEnumeration::readUsbIds(hardwareId, info);
    return true;
}

void enumeratePorts(QList<PortInfo> &list)
{
    const QString root = PortEnumeration::sysfsRoot();
    const QString devicesRoot = QFileInfo(root + QStringLiteral("/devices")).canonicalFilePath();
    const QDir ttyClass(root + QStringLiteral("/class/tty"));
    // Each entry is a link to the tty's folder below devices/.
    QStringList names =
        ttyClass.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end(), naturalLessThan);
    const QHash<QString, QString> stable = stablePaths();

    for (const QString &name : std::as_const(names)) {
        PortInfo info;
        if (readPort(ttyClass.filePath(name), name, devicesRoot, info)) {
            info.stablePath = stable.value(name);
            list.append(info);
        }
    }
}
