// SPDX-License-Identifier: GPL-3.0-or-later
// Port discovery on Linux, from sysfs: every tty that the kernel ties to a device, and bound
// Bluetooth ports, with the stable names udev gives adapters below /dev/serial/by-id.
//
// Names and paths are bytes to the kernel, and a name need not be UTF-8: they are held as
// SystemName text and handed back to the system byte for byte, so that such a port is still
// found and listed.

#include "portenumeration.h"
#include "systemname.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

static QString parentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

static QString nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Where path finally leads, every link followed; empty when it leads nowhere.
static QString resolved(const QString &path)
{
    char target[PATH_MAX];
    if (!::realpath(SystemName::toBytes(path).constData(), target))
        return QString();
    return SystemName::fromBytes(QByteArray(target));
}

static bool isSymLink(const QString &path)
{
    struct stat status = {};
    return ::lstat(SystemName::toBytes(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The names in a folder, unsorted; empty when it cannot be read.
static QStringList entryNames(const QString &dir)
{
    QStringList names;
    DIR *stream = ::opendir(SystemName::toBytes(dir).constData());
    if (!stream)
        return names;
    while (const dirent *entry = ::readdir(stream)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(SystemName::fromBytes(name));
    }
    ::closedir(stream);
    return names;
}

// An attribute's text without the kernel's closing line feed; empty when it cannot be read.
static QString readAttribute(const QString &dir, const QString &name)
{
    const int fd = ::open(SystemName::toBytes(dir + QLatin1Char('/') + name).constData(),
                          O_RDONLY | O_CLOEXEC);
    if (fd == -1)
        return QString();
    QByteArray text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, count);
            continue;
        }
        if (count == -1 && errno == EINTR)
            continue;
        // A folder in the attribute's place opens, then fails to read.
        if (count == -1)
            text.clear();
        break;
    }
    ::close(fd);
    return QString::fromUtf8(text).trimmed();
}

// The name of the folder a link leads to, such as the bus behind `subsystem`.
static QString linkTargetName(const QString &dir, const QString &link)
{
    const QString entry = dir + QLatin1Char('/') + link;
    if (!isSymLink(entry))
        return QString();
    const QString target = resolved(entry);
    return target.isEmpty() ? QString() : nameOf(target);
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
    for (QString dir = device; isBelow(dir, devicesRoot); dir = parentOf(dir)) {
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
    for (QString dir = busDevice; isBelow(dir, devicesRoot); dir = parentOf(dir)) {
        if (linkTargetName(dir, QStringLiteral("subsystem")) == QLatin1String("usb") &&
            !nameOf(dir).contains(QLatin1Char(':')))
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
    const QString byId = PortEnumeration::deviceRoot() + QStringLiteral("/serial/by-id");
    QStringList links = entryNames(byId);
    links.sort();
    for (const QString &name : std::as_const(links)) {
        const QString link = byId + QLatin1Char('/') + name;
        char target[PATH_MAX];
        const ssize_t length =
            ::readlink(SystemName::toBytes(link).constData(), target, sizeof target);
        if (length <= 0 || length == ssize_t(sizeof target))
            continue;
        const QString port = nameOf(SystemName::fromBytes(QByteArray(target, length)));
        if (!port.isEmpty() && !paths.contains(port))
            paths.insert(port, link);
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
    const QString device = resolved(ttyDir + QStringLiteral("/device"));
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
        hardwareId = info.enumeratorName + QLatin1Char('\\') + nameOf(busDevice);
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
    const QString devicesRoot = resolved(root + QStringLiteral("/devices"));
    const QString ttyClass = root + QStringLiteral("/class/tty");
    // Each entry is a link to the tty's folder below devices/.
    QStringList names = entryNames(ttyClass);
    std::sort(names.begin(), names.end(), naturalLessThan);
    const QHash<QString, QString> stable = stablePaths();

    for (const QString &name : std::as_const(names)) {
        const QString ttyDir = ttyClass + QLatin1Char('/') + name;
        struct stat status = {};
        if (::stat(SystemName::toBytes(ttyDir).constData(), &status) == -1 ||
            !S_ISDIR(status.st_mode))
            continue;
        PortInfo info;
        if (readPort(ttyDir, name, devicesRoot, info)) {
            info.stablePath = stable.value(name);
            list.append(info);
        }
    }
}
