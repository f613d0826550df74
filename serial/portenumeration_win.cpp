// SPDX-License-Identifier: GPL-3.0-or-later
// Port discovery on Windows: the present devices of the Ports class, through the COM rules
// that every system shares.

#include "portdevices.h"
#include "portenumeration.h"

#include <vector>

void enumeratePorts(QList<PortInfo> &list)
{
    std::vector<Cv::PortDevice> devices;
    if (!Cv::listPortDevices(&devices))
        return;

    QList<PortEnumeration::DeviceRecord> records;
    records.reserve(qsizetype(devices.size()));
    for (const Cv::PortDevice &device : devices) {
        PortEnumeration::DeviceRecord record;
        record.friendlyName = QString::fromStdWString(device.friendlyName);
        record.physicalName = QString::fromStdWString(device.physicalName);
        record.enumeratorName = QString::fromStdWString(device.enumeratorName);
        for (const std::wstring &id : device.hardwareIds)
            record.hardwareIds.append(QString::fromStdWString(id));
        record.portName = QString::fromStdWString(device.portName);
        records.append(record);
    }
    PortEnumeration::appendComPorts(records, list);
}
