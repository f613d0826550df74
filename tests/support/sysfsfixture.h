// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

// A made-up sysfs in a temporary folder, laid out as the Linux kernel lays out serial ports:
// entries in class/tty that link into devices/, a `device` link from each hardware-backed tty
// to its device, and `subsystem` and `driver` links into bus/. Beside it a made-up /dev
// (devRoot()) gets a node for every tty, added last as the kernel adds it, and the stable
// links below serial/by-id that udev makes. Hand root() to PortEnumeration::setSysfsRoot()
// and devRoot() to PortEnumeration::setDeviceRoot(). Needs Qt Core only, so any test can
// compile it in.
class SysfsFixture
{
public:
    // Where the parts of one port ended up; absolute paths below root().
    struct Port
    {
        QString ttyDir;       // the tty's own folder, with `type` and the `device` link
        QString deviceDir;    // where `device` leads: the port's physicalName
        QString busDeviceDir; // the device on its bus: USB interface, PNP, PCI or platform device
        QString usbDeviceDir; // USB only: the device with idVendor, product, manufacturer, ...
    };

    // The attributes of a USB device; an empty one is left out of the tree.
    struct UsbDevice
    {
        QString idVendor;
        QString idProduct;
        QString bcdDevice;
        QString manufacturer;
        QString product;
    };

    SysfsFixture();

    // False once anything could not be created; errorString() then says what.
    bool isValid() const;
    QString errorString() const;
    QString root() const;
    QString devRoot() const;

    static UsbDevice ftdiFt232r(); // 0403:6001, "FTDI", "FT232R USB UART"
    static UsbDevice picoCdcAcm(); // 2e8a:000a, "Raspberry Pi", "Pico"

    // A USB-to-serial converter (ttyUSB*): tty, usb-serial port, interface, USB device.
    Port addUsbSerialPort(const QString &ttyName, const UsbDevice &usb,
                          const QString &driver = QStringLiteral("ftdi_sio"));
    Port addFtdiAdapter(const QString &ttyName);
    // A USB modem-class device (ttyACM*): tty right below its interface.
    Port addCdcAcmPort(const QString &ttyName, const UsbDevice &usb);
    Port addCdcAcmPort(const QString &ttyName);
    // A UART found through PNP0501 (type 4 is a 16550A), below the kernel's serial-base
    // port and controller devices as current kernels place it.
    Port addPnpPort(const QString &ttyName, int type = 4);
    // A port the 8250 driver registers for every possible line, found or not; type 0 means
    // no UART answered.
    Port addPlatform8250Port(const QString &ttyName, int type = 0);
    // A UART on a PCI card, with the tty right below the PCI device as older kernels place it.
    Port addPciPort(const QString &ttyName, int type = 4);
    // A tty without hardware (virtual console, pseudo-terminal): no `device` link.
    Port addVirtualTty(const QString &ttyName);
    // A bound Bluetooth RFCOMM port that is not connected: a virtual tty like the above.
    Port addBluetoothPort(const QString &ttyName);

    // A link devRoot()/serial/by-id/linkName to the tty's node, as udev makes for adapters.
    bool addStableLink(const QString &ttyName, const QString &linkName);
    // Gives a port added as ttyName the name newName, bytes that need not be UTF-8, as a driver
    // could: its class/tty entry, its tty folder and its node, and a stable link linkName to
    // the renamed node when linkName is given. The port's ttyDir keeps the old name.
    bool renameTty(const QString &ttyName, const QByteArray &newName, const Port &port,
                   const QString &linkName = QString());
    // Takes the port away as unplugging does: its node and stable links first, then the
    // tty's folder and its class/tty entry.
    bool unplug(const QString &ttyName, const Port &port);

    // Writes (or replaces) the attribute file dir/name.
    bool writeAttribute(const QString &dir, const QString &name, const QString &value);
    // Puts a folder where the attribute dir/name was, so that reading it fails even for root.
    bool makeUnreadable(const QString &dir, const QString &name);
    bool removeAttribute(const QString &dir, const QString &name);

private:
    bool makeDir(const QString &path);
    bool makeLink(const QString &linkPath, const QString &target);
    bool makeDevice(const QString &dir, const QString &subsystem, const QString &driver);
    bool makeTty(const QString &ttyName, const QString &parentDir, Port &port);
    bool makeNode(const QString &ttyName);
    Port addUsbDevice(const UsbDevice &usb, const QString &interfaceDriver);
    bool fail(const QString &what);

    QTemporaryDir dir;
    QString rootPath;
    QString error;
    int usbPorts = 0;
    int pnpDevices = 0;
    int platformPorts = 0;
    int pciFunctions = 0;
};
