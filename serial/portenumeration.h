// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "portinfo.h"

#include <QList>
#include <QString>
#include <QStringList>

// Appends one record for every serial port present right now, in a fixed order, to list
// (callers pass an empty one). Nothing is cached: every call asks the system afresh. Reports
// nothing: when the system cannot be asked, list stays as it was.
void enumeratePorts(QList<PortInfo> &list);

namespace PortEnumeration {

// The folder that stands for /sys when ports are looked up on Linux, so that tests can point
// the lookup at a tree of their own. Other systems ignore it.
void setSysfsRoot(const QString &root);
QString sysfsRoot();

// The folder that stands for /dev: where port device nodes appear and disappear, below which
// serial/by-id holds the stable names of adapters, and in which listed ports are opened.
// Replaceable for tests like the sysfs root.
void setDeviceRoot(const QString &root);
QString deviceRoot();

// Rules marked "Windows only" serve the Windows layer alone. They live in shared code so that
// they are compiled and tested on every system; the Linux layer does not call them.

// Windows only: what the device-setup service and the device's hardware key say about one
// device of the Ports class. A property that could not be read is empty.
struct DeviceRecord
{
    QString friendlyName;    // SPDRP_FRIENDLYNAME
    QString physicalName;    // SPDRP_PHYSICAL_DEVICE_OBJECT_NAME
    QString enumeratorName;  // SPDRP_ENUMERATOR_NAME
    QStringList hardwareIds; // SPDRP_HARDWAREID, a list of which only the first counts
    QString portName;        // the hardware key's value "PortName"
};

// Windows only: whether a port name is a COM port: the capitals COM and at least one digit
// at the start; whatever follows the digits does not matter.
bool isComPortName(const QString &portName);

// Windows only: sets portName, and deviceName and devicePath to the name under which Windows
// opens it: COM10 and above only through the "\\.\" namespace, COM1 to COM9 and anything else
// plainly.
void readPortNames(const QString &portName, PortInfo &info);

// Every system: sets vendorId and productId from a hardware ID such as
// USB\VID_0403&PID_6001&REV_0600, in any case (the Linux layer builds one from sysfs). An ID
// without both parts leaves both at 0; a part that is not hexadecimal gives 0.
void readUsbIds(const QString &hardwareId, PortInfo &info);

// Windows only: fills every field of info from one device record.
void readPortInfo(const DeviceRecord &device, PortInfo &info);

// Windows only: appends a record for every device, in the given order, whose port name is a
// COM port name. Printer ports and devices without a port name fall out here.
void appendComPorts(const QList<DeviceRecord> &devices, QList<PortInfo> &list);

} // namespace PortEnumeration
