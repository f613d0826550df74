// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// One serial port present on this machine, as port discovery reports it. A fresh record has
// every string empty and both IDs 0; whatever could not be found out stays that way.
// enumeratorName tells adapters apart from built-in ports: USB and BLUETOOTH on Linux, USB
// and BTHENUM on Windows. Names and paths the system gives as bytes keep every byte that is
// not UTF-8 as SystemName describes.
struct PortInfo
{
    QString portName;       // COM3 on Windows, ttyUSB0 on Linux: what the chooser shows
    QString deviceName;     // the name under which the port is opened
    QString devicePath;     // always equal to deviceName; what the download opens
    QString physicalName;   // where the system keeps the device (object name, sysfs path)
    QString friendlyName;   // what a person recognises, e.g. "USB Serial Port (COM3)"
    QString enumeratorName; // the bus that found the device: USB, PCI, ACPI, ...
    qint32 vendorId = 0;    // USB vendor ID, 0 when there is none
    qint32 productId = 0;   // USB product ID, 0 when there is none
    QString description;    // what the port is, without its name: "FT232R USB UART (FTDI)"
    QString serialNumber;   // the adapter's own serial number, empty when it reports none
    QString stablePath;     // a path that follows the adapter whatever name it gets, such as
                            // /dev/serial/by-id/usb-FTDI_..., empty when the system has none
};

inline bool operator==(const PortInfo &a, const PortInfo &b)
{
    return a.portName == b.portName && a.deviceName == b.deviceName &&
           a.devicePath == b.devicePath && a.physicalName == b.physicalName &&
           a.friendlyName == b.friendlyName && a.enumeratorName == b.enumeratorName &&
           a.vendorId == b.vendorId && a.productId == b.productId &&
           a.description == b.description && a.serialNumber == b.serialNumber &&
           a.stablePath == b.stablePath;
}

inline bool operator!=(const PortInfo &a, const PortInfo &b)
{
    return !(a == b);
}
