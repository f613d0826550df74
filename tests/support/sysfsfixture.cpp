// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysfsfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

// Every USB device is built below this controller folder, under the usb1 root hub that the
// constructor makes.
static const char UsbHostController[] = "/devices/pci0000:00/0000:00:14.0";

SysfsFixture::SysfsFixture()
{
    if (!dir.isValid()) {
        fail(QStringLiteral("no temporary folder: ") + dir.errorString());
        return;
    }
    // Canonical, so the paths handed out match those a lookup gets after resolving symlinks, even
    // when the temporary folder lies behind a link.
    rootPath = QFileInfo(dir.path()).canonicalFilePath();
    makeDir(rootPath + QStringLiteral("/class/tty"));
    makeDir(devRoot());

    // The root hub carries USB IDs of its own, so a lookup that climbs too far shows.
    const QString hub = rootPath + QLatin1String(UsbHostController) + QStringLiteral("/usb1");
    // makeDevice also creates the bus and driver folders. The hub attributes are written only when
    // both devices exist, and any failure is already kept for errorString().
    if (makeDevice(rootPath + QLatin1String(UsbHostController), QStringLiteral("pci"),
                   QStringLiteral("xhci_hcd")) &&
        makeDevice(hub, QStringLiteral("usb"), QStringLiteral("usb"))) {
        writeAttribute(hub, QStringLiteral("idVendor"), QStringLiteral("1d6b"));
        writeAttribute(hub, QStringLiteral("idProduct"), QStringLiteral("0002"));
        writeAttribute(hub, QStringLiteral("bcdDevice"), QStringLiteral("0606"));
        writeAttribute(hub, QStringLiteral("manufacturer"), QStringLiteral("Linux xhci-hcd"));
        writeAttribute(hub, QStringLiteral("product"), QStringLiteral("xHCI Host Controller"));
    }
}

// Valid until any step records a failure, including steps of later add calls.
bool SysfsFixture::isValid() const
{
    return error.isEmpty();
}

QString SysfsFixture::errorString() const
{
    return error;
}

QString SysfsFixture::root() const
{
    return rootPath;
}

QString SysfsFixture::devRoot() const
{
    return rootPath + QStringLiteral("/dev");
}

SysfsFixture::UsbDevice SysfsFixture::ftdiFt232r()
{
    return {QStringLiteral("0403"), QStringLiteral("6001"), QStringLiteral("0600"),
            QStringLiteral("FTDI"), QStringLiteral("FT232R USB UART")};
}

SysfsFixture::UsbDevice SysfsFixture::picoCdcAcm()
{
    return {QStringLiteral("2e8a"), QStringLiteral("000a"), QStringLiteral("0100"),
            QStringLiteral("Raspberry Pi"), QStringLiteral("Pico")};
}

// Builds the device, its interface, the converter's port device and the tty, in that order. For
// ttyUSB0 and the first call, the tty lies at .../usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0. An empty
// busDeviceDir means the USB part failed and nothing below it was made.
SysfsFixture::Port SysfsFixture::addUsbSerialPort(const QString &ttyName, const UsbDevice &usb,
                                                  const QString &driver)
{
    Port port = addUsbDevice(usb, driver);
    if (port.busDeviceDir.isEmpty())
        return port;
    // The converter's own serial port device sits between the interface and the tty.
    const QString serialPort = port.busDeviceDir + QLatin1Char('/') + ttyName;
    // When this fails, the port keeps its USB paths, but deviceDir and ttyDir stay empty.
    if (makeDevice(serialPort, QStringLiteral("usb-serial"), driver))
        makeTty(ttyName, serialPort, port);
    return port;
}

SysfsFixture::Port SysfsFixture::addFtdiAdapter(const QString &ttyName)
{
    return addUsbSerialPort(ttyName, ftdiFt232r());
}

SysfsFixture::Port SysfsFixture::addCdcAcmPort(const QString &ttyName, const UsbDevice &usb)
{
    // Unlike a converter, the tty hangs straight off the interface, with no port device between
    // them.
    Port port = addUsbDevice(usb, QStringLiteral("cdc_acm"));
    if (!port.busDeviceDir.isEmpty())
        makeTty(ttyName, port.busDeviceDir, port);
    return port;
}

SysfsFixture::Port SysfsFixture::addCdcAcmPort(const QString &ttyName)
{
    return addCdcAcmPort(ttyName, picoCdcAcm());
}

SysfsFixture::Port SysfsFixture::addPnpPort(const QString &ttyName, int type)
{
    Port port;
    // Each call takes the next number: the first port is 00:01, the second 00:02.
    const QString name = QStringLiteral("00:%1").arg(++pnpDevices, 2, 10, QLatin1Char('0'));
    const QString pnp = rootPath + QStringLiteral("/devices/pnp0/") + name;
    const QString controller = pnp + QLatin1Char('/') + name + QStringLiteral(":0");
    // For 00:01 this gives devices/pnp0/00:01/00:01:0/00:01:0.0, and the tty goes under that last
    // folder.
    const QString serialBase = controller + QLatin1Char('/') + name + QStringLiteral(":0.0");
    // On failure the port comes back with all paths empty.
    if (!makeDevice(pnp, QStringLiteral("pnp"), QStringLiteral("serial")) ||
        !writeAttribute(pnp, QStringLiteral("id"), QStringLiteral("PNP0501")) ||
        !makeDevice(controller, QStringLiteral("serial-base"), QStringLiteral("ctrl")) ||
        !makeDevice(serialBase, QStringLiteral("serial-base"), QStringLiteral("port")))
        return port;
    port.busDeviceDir = pnp;
    if (makeTty(ttyName, serialBase, port))
        writeAttribute(port.ttyDir, QStringLiteral("type"), QString::number(type));
    return port;
}

SysfsFixture::Port SysfsFixture::addPlatform8250Port(const QString &ttyName, int type)
{
    Port port;
    // All platform ports share one platform device and controller, which makeDevice skips once
    // they exist. Only the port folder is new: serial8250:0.1, then serial8250:0.2.
    const QString platform = rootPath + QStringLiteral("/devices/platform/serial8250");
    const QString controller = platform + QStringLiteral("/serial8250:0");
    const QString serialBase =
        controller + QStringLiteral("/serial8250:0.") + QString::number(++platformPorts);
    if (!makeDevice(platform, QStringLiteral("platform"), QStringLiteral("serial8250")) ||
        !makeDevice(controller, QStringLiteral("serial-base"), QStringLiteral("ctrl")) ||
        !makeDevice(serialBase, QStringLiteral("serial-base"), QStringLiteral("port")))
        return port;
    port.busDeviceDir = platform;
    if (makeTty(ttyName, serialBase, port))
        writeAttribute(port.ttyDir, QStringLiteral("type"), QString::number(type));
    return port;
}

SysfsFixture::Port SysfsFixture::addPciPort(const QString &ttyName, int type)
{
    Port port;
    // Each call adds a new function under the same bus folder, starting with 0000:00:16.1.
    const QString pci = rootPath + QStringLiteral("/devices/pci0000:00/0000:00:16.") +
                        QString::number(++pciFunctions);
    if (!makeDevice(pci, QStringLiteral("pci"), QStringLiteral("serial")) ||
        !writeAttribute(pci, QStringLiteral("vendor"), QStringLiteral("0x8086")) ||
        !writeAttribute(pci, QStringLiteral("device"), QStringLiteral("0xa13d")))
        return port;
    port.busDeviceDir = pci;
    // The tty sits directly under the PCI function, so deviceDir and busDeviceDir name the same
    // folder.
    if (makeTty(ttyName, pci, port))
        writeAttribute(port.ttyDir, QStringLiteral("type"), QString::number(type));
    return port;
}

SysfsFixture::Port SysfsFixture::addVirtualTty(const QString &ttyName)
{
    Port port;
    // A virtual tty has no device link and no bus device, so busDeviceDir and deviceDir stay
    // empty.
    port.ttyDir = rootPath + QStringLiteral("/devices/virtual/tty/") + ttyName;
    if (makeDir(port.ttyDir) &&
        makeLink(port.ttyDir + QStringLiteral("/subsystem"), rootPath + "/class/tty"))
        makeLink(rootPath + QStringLiteral("/class/tty/") + ttyName, port.ttyDir);
    // The dev attribute and the node are made even when the links failed; such a failure is still
    // kept for errorString().
    writeAttribute(port.ttyDir, QStringLiteral("dev"), QStringLiteral("4:1"));
    makeNode(ttyName);
    return port;
}

SysfsFixture::Port SysfsFixture::addBluetoothPort(const QString &ttyName)
{
    return addVirtualTty(ttyName);
}

bool SysfsFixture::addStableLink(const QString &ttyName, const QString &linkName)
{
    const QString byId = devRoot() + QStringLiteral("/serial/by-id");
    // The link is made relative to the by-id folder, e.g. ../../ttyUSB0, the same form renameTty
    // writes.
    return makeDir(byId) &&
           makeLink(byId + QLatin1Char('/') + linkName, devRoot() + QLatin1Char('/') + ttyName);
}

bool SysfsFixture::renameTty(const QString &ttyName, const QByteArray &newName, const Port &port,
                             const QString &linkName)
{
    // Moves the tty folder, its class entry and its node to newName while the parent device stays.
    // Existing by-id links to ttyName are left as they are, and port itself is not changed.
    const QString classDir = rootPath + QStringLiteral("/class/tty");
    const QByteArray folder = QFile::encodeName(QFileInfo(port.ttyDir).path()) + '/';
    // Relative, as the kernel makes them: the new name only replaces the last part.
    const QByteArray entryTarget =
        QFile::encodeName(QDir(classDir).relativeFilePath(QFileInfo(port.ttyDir).path())) + '/' +
        newName;
    // The class entry is created fresh, because the old one is removed first and would name the
    // old folder.
    const QByteArray entry = QFile::encodeName(classDir) + '/' + newName;
    const QByteArray node = QFile::encodeName(devRoot()) + '/' + newName;
    // The steps run in this order and stop at the first that fails; earlier steps are not undone.
    if (!removeAttribute(classDir, ttyName) ||
        ::rename(QFile::encodeName(port.ttyDir).constData(), (folder + newName).constData()) ==
            -1 ||
        ::symlink(entryTarget.constData(), entry.constData()) == -1 ||
        ::rename(QFile::encodeName(devRoot() + QLatin1Char('/') + ttyName).constData(),
                 node.constData()) == -1)
        return fail(QStringLiteral("cannot rename ") + ttyName);
    if (linkName.isEmpty())
        return true;
    const QString byId = devRoot() + QStringLiteral("/serial/by-id");
    // The link text is written out by hand as ../../newName, which points from dev/serial/by-id
    // back to the node in dev.
    return (makeDir(byId) &&
            ::symlink(("../../" + newName).constData(),
                      QFile::encodeName(byId + '/' + linkName).constData()) == 0) ||
           fail(QStringLiteral("cannot link ") + linkName);
}

bool SysfsFixture::unplug(const QString &ttyName, const Port &port)
{
    // Each by-id entry whose link target ends in ttyName is removed; links to other ttys are kept.
    const QDir byId(devRoot() + QStringLiteral("/serial/by-id"));
    for (const QFileInfo &link : byId.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(link.symLinkTarget()).fileName() == ttyName &&
            !QFile::remove(link.absoluteFilePath()))
            return fail(QStringLiteral("cannot remove ") + link.absoluteFilePath());
    }
    // Then the node, the class entry and the tty folder are removed; a Port with an empty ttyDir
    // skips the last. Entries that are already gone still count as removed.
    return removeAttribute(devRoot(), ttyName) &&
           removeAttribute(rootPath + QStringLiteral("/class/tty"), ttyName) &&
           (port.ttyDir.isEmpty() || removeAttribute(QFileInfo(port.ttyDir).path(), ttyName));
}

bool SysfsFixture::writeAttribute(const QString &dir, const QString &name, const QString &value)
{
    QFile file(dir + QLatin1Char('/') + name);
    // Truncate, so rewriting an attribute replaces the old value entirely.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write ") + file.fileName() + QStringLiteral(": ") +
                    file.errorString());
    // The kernel ends every attribute with a line feed.
    const QByteArray text = value.toUtf8() + '\n';
    if (file.write(text) != text.size())
        return fail(QStringLiteral("cannot write ") + file.fileName());
    return true;
}

// Putting a folder where the attribute was makes reading it as a file fail.
bool SysfsFixture::makeUnreadable(const QString &dir, const QString &name)
{
    // A folder is used rather than missing permissions because tests may run as root.
    return removeAttribute(dir, name) && makeDir(dir + QLatin1Char('/') + name);
}

bool SysfsFixture::removeAttribute(const QString &dir, const QString &name)
{
    const QString path = dir + QLatin1Char('/') + name;
    // A folder, but not a link to one, is removed with its contents. A link is removed as a file,
    // so its target survives.
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        return QDir(path).removeRecursively() || fail(QStringLiteral("cannot remove ") + path);
    // exists() follows links, so the isSymLink check is what finds a dangling link.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        if (!QFile::remove(path))
            return fail(QStringLiteral("cannot remove ") + path);
    }
    return true;
}

bool SysfsFixture::makeDir(const QString &path)
{
    // mkpath creates missing parents and also succeeds when the folder already exists.
    return QDir().mkpath(path) || fail(QStringLiteral("cannot create ") + path);
}

bool SysfsFixture::makeLink(const QString &linkPath, const QString &target)
{
    // Relative, as in the real sysfs, so the tree means the same wherever it lies.
    const QString relative = QFileInfo(linkPath).dir().relativeFilePath(target);
    // QFile::link does not replace an existing entry, so making the same link twice records a
    // failure.
    return QFile::link(relative, linkPath) ||
           fail(QStringLiteral("cannot link ") + linkPath + QStringLiteral(" to ") + target);
}

bool SysfsFixture::makeDevice(const QString &dir, const QString &subsystem, const QString &driver)
{
    // An existing folder counts as already built, so shared parents such as the host controller
    // are made only once.
    if (QFileInfo::exists(dir))
        return true;
    const QString bus = rootPath + QStringLiteral("/bus/") + subsystem;
    const QString driverDir = bus + QStringLiteral("/drivers/") + driver;
    // Gives the device a subsystem link to bus/<subsystem> and a driver link into that bus's
    // drivers folder.
    return makeDir(dir) && makeDir(driverDir) &&
           makeLink(dir + QStringLiteral("/subsystem"), bus) &&
           makeLink(dir + QStringLiteral("/driver"), driverDir);
}

bool SysfsFixture::makeTty(const QString &ttyName, const QString &parentDir, Port &port)
{
    port.deviceDir = parentDir;
    port.ttyDir = parentDir + QStringLiteral("/tty/") + ttyName;
    // Makes the tty folder with its subsystem, device and dev entries, then the class entry and
    // last the node. The chain stops at the first failure, and deviceDir is set even then.
    return makeDir(port.ttyDir) &&
           makeLink(port.ttyDir + QStringLiteral("/subsystem"), rootPath + "/class/tty") &&
           makeLink(port.ttyDir + QStringLiteral("/device"), parentDir) &&
           writeAttribute(port.ttyDir, QStringLiteral("dev"), QStringLiteral("188:0")) &&
           makeLink(rootPath + QStringLiteral("/class/tty/") + ttyName, port.ttyDir) &&
           makeNode(ttyName);
}

bool SysfsFixture::makeNode(const QString &ttyName)
{
    QFile node(devRoot() + QLatin1Char('/') + ttyName);
    // The node is an empty regular file; opening it for writing creates it.
    return node.open(QIODevice::WriteOnly) ||
           fail(QStringLiteral("cannot create ") + node.fileName());
}

SysfsFixture::Port SysfsFixture::addUsbDevice(const UsbDevice &usb, const QString &interfaceDriver)
{
    Port port;
    // usbPorts numbers the devices 1-1, 1-2 and so on under the single root hub.
    const QString device = rootPath + QLatin1String(UsbHostController) +
                           QStringLiteral("/usb1/1-") + QString::number(++usbPorts);
    // The interface is named after its device plus :1.0, e.g. 1-1:1.0.
    const QString interface =
        device + QLatin1Char('/') + QFileInfo(device).fileName() + QStringLiteral(":1.0");
    if (!makeDevice(device, QStringLiteral("usb"), QStringLiteral("usb")) ||
        !makeDevice(interface, QStringLiteral("usb"), interfaceDriver) ||
        !writeAttribute(interface, QStringLiteral("bInterfaceNumber"), QStringLiteral("00")))
        return port;
    const QList<QPair<QString, QString>> attributes = {
        {QStringLiteral("idVendor"), usb.idVendor},
        {QStringLiteral("idProduct"), usb.idProduct},
        {QStringLiteral("bcdDevice"), usb.bcdDevice},
        {QStringLiteral("manufacturer"), usb.manufacturer},
        {QStringLiteral("product"), usb.product},
    };
    for (const auto &attribute : attributes) {
        // Empty values are skipped, so a UsbDevice can leave an attribute out entirely.
        if (!attribute.second.isEmpty() &&
            !writeAttribute(device, attribute.first, attribute.second))
            return port;
    }
    // Both paths are set only after every step above succeeded; callers test busDeviceDir to
    // decide whether to go on.
    port.usbDeviceDir = device;
    port.busDeviceDir = interface;
    return port;
}

bool SysfsFixture::fail(const QString &what)
{
    // Only the first failure is kept. fail always returns false, so callers can return it directly
    // or chain it after ||.
    if (error.isEmpty())
        error = what;
    return false;
}
