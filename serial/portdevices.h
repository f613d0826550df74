// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace Cv {

// What the Windows device-setup service and a device's hardware key say about one present
// device of the Ports class (COM and printer ports), in the system's UTF-16 text. A property
// that could not be read is empty.
struct PortDevice
{
    std::wstring friendlyName;             // SPDRP_FRIENDLYNAME
    std::wstring physicalName;             // SPDRP_PHYSICAL_DEVICE_OBJECT_NAME
    std::wstring enumeratorName;           // SPDRP_ENUMERATOR_NAME
    std::vector<std::wstring> hardwareIds; // SPDRP_HARDWAREID, most specific first
    std::wstring portName;                 // the hardware key's value "PortName"
};

// Every present device of the Ports class, in the order in which the service numbers them.
// False, with devices untouched, when the service cannot be asked.
bool listPortDevices(std::vector<PortDevice> *devices);

} // namespace Cv
