// SPDX-License-Identifier: GPL-3.0-or-later
// The present devices of the Ports setup class, from the device-setup service and each
// device's hardware key.

#include "portdevices.h"

#include <windows.h>

#include <devguid.h>
#include <setupapi.h>

#include <vector>

namespace Cv {

namespace {

// Text of a property or registry value: up to the first NUL or the end of the data, since
// stored values need not carry their terminator.
std::wstring textOf(const std::vector<BYTE> &bytes, size_t offsetChars = 0)
{
    const size_t chars = bytes.size() / sizeof(wchar_t);
    if (offsetChars >= chars)
        return std::wstring();
    const wchar_t *begin = reinterpret_cast<const wchar_t *>(bytes.data()) + offsetChars;
    size_t length = 0;
    while (offsetChars + length < chars && begin[length] != L'\0')
        ++length;
    return std::wstring(begin, length);
}

// The property's raw data; empty when the device has no such property or it cannot be read.
std::vector<BYTE> readPropertyData(HDEVINFO deviceSet, SP_DEVINFO_DATA *device, DWORD property)
{
    DWORD size = 0;
    // The first call only asks for the size and fails with ERROR_INSUFFICIENT_BUFFER.
    ::SetupDiGetDeviceRegistryPropertyW(deviceSet, device, property, nullptr, nullptr, 0, &size);
    if (size == 0)
        return {};
    std::vector<BYTE> data(size, 0);
    if (!::SetupDiGetDeviceRegistryPropertyW(deviceSet, device, property, nullptr, data.data(),
                                             size, &size))
        return {};
    data.resize(size);
    return data;
}

std::wstring readDeviceProperty(HDEVINFO deviceSet, SP_DEVINFO_DATA *device, DWORD property)
{
    return textOf(readPropertyData(deviceSet, device, property));
}

// A list of strings, each ended by a NUL, the list by an empty one.
std::vector<std::wstring> readDevicePropertyList(HDEVINFO deviceSet, SP_DEVINFO_DATA *device,
                                                 DWORD property)
{
    const std::vector<BYTE> data = readPropertyData(deviceSet, device, property);
    std::vector<std::wstring> list;
    const size_t chars = data.size() / sizeof(wchar_t);
    for (size_t offset = 0; offset < chars;) {
        std::wstring entry = textOf(data, offset);
        if (entry.empty())
            break;
        offset += entry.size() + 1;
        list.push_back(std::move(entry));
    }
    return list;
}

// Reads one string value and closes the key, whether the value could be read or not.
std::wstring readRegistryString(HKEY key, const wchar_t *valueName)
{
    std::wstring result;
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        size > 0) {
        std::vector<BYTE> data(size, 0);
        if (::RegQueryValueExW(key, valueName, nullptr, &type, data.data(), &size) ==
            ERROR_SUCCESS) {
            data.resize(size);
            result = textOf(data);
        }
    }
    ::RegCloseKey(key);
    return result;
}

std::wstring readPortName(HDEVINFO deviceSet, SP_DEVINFO_DATA *device)
{
    const HKEY key =
        ::SetupDiOpenDevRegKey(deviceSet, device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE)
        return std::wstring();
    return readRegistryString(key, L"PortName");
}

} // namespace

bool listPortDevices(std::vector<PortDevice> *devices)
{
    const HDEVINFO deviceSet =
        ::SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (deviceSet == INVALID_HANDLE_VALUE)
        return false;

    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof(device);
    // The walk ends at the first index without a device, whatever the reason.
    for (DWORD index = 0; ::SetupDiEnumDeviceInfo(deviceSet, index, &device); ++index) {
        PortDevice entry;
        entry.friendlyName = readDeviceProperty(deviceSet, &device, SPDRP_FRIENDLYNAME);
        entry.physicalName =
            readDeviceProperty(deviceSet, &device, SPDRP_PHYSICAL_DEVICE_OBJECT_NAME);
        entry.enumeratorName = readDeviceProperty(deviceSet, &device, SPDRP_ENUMERATOR_NAME);
        entry.hardwareIds = readDevicePropertyList(deviceSet, &device, SPDRP_HARDWAREID);
        entry.portName = readPortName(deviceSet, &device);
        devices->push_back(std::move(entry));
    }
    ::SetupDiDestroyDeviceInfoList(deviceSet);
    return true;
}

} // namespace Cv
