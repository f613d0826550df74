#pragma once

#include <QString>
#include <QtGlobal>

// One serial port present on this machine, as port discovery reports it. A fresh record has
// every string empty and both IDs 0; whatever could not be found out stays that way.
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
};
