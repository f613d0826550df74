// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfixture.h"

#include <devguid.h>

PortFixture::PortFixture() : set(SetupDiCreateDeviceInfoList(&GUID_DEVCLASS_PORTS, nullptr)) {}

PortFixture::~PortFixture()
{
    removeAll();
    if (set != INVALID_HANDLE_VALUE)
        SetupDiDestroyDeviceInfoList(set);
}

std::string PortFixture::add(const std::wstring &friendlyName, const std::vector<std::wstring> &ids,
                             const std::wstring &portName)
{
    if (set == INVALID_HANDLE_VALUE)
        return failure("SetupDiCreateDeviceInfoList");
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof(device);
    if (!SetupDiCreateDeviceInfoW(set, L"LUMADEXTESTPORT", &GUID_DEVCLASS_PORTS, nullptr, nullptr,
                                  DICD_GENERATE_ID, &device))
        return failure("SetupDiCreateDeviceInfoW");
    std::wstring multi;
    for (const std::wstring &id : ids)
        multi += id + L'\0';
    multi += L'\0';
    if (!SetupDiSetDeviceRegistryPropertyW(set, &device, SPDRP_HARDWAREID,
                                           reinterpret_cast<const BYTE *>(multi.data()),
                                           DWORD(multi.size() * sizeof(wchar_t))))
        return failure("SPDRP_HARDWAREID");
    if (!SetupDiRegisterDeviceInfo(set, &device, 0, nullptr, nullptr, nullptr))
        return failure("SetupDiRegisterDeviceInfo");
    devices.push_back(device);
    const std::wstring friendly = friendlyName + L'\0';
    if (!friendlyName.empty() &&
        !SetupDiSetDeviceRegistryPropertyW(set, &device, SPDRP_FRIENDLYNAME,
                                           reinterpret_cast<const BYTE *>(friendly.data()),
                                           DWORD(friendly.size() * sizeof(wchar_t))))
        return failure("SPDRP_FRIENDLYNAME");
    if (!portName.empty()) {
        const HKEY key =
            SetupDiCreateDevRegKeyW(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, nullptr, nullptr);
        if (key == INVALID_HANDLE_VALUE)
            return failure("SetupDiCreateDevRegKeyW");
        const std::wstring value = portName + L'\0';
        const LONG rc = RegSetValueExW(key, L"PortName", 0, REG_SZ,
                                       reinterpret_cast<const BYTE *>(value.data()),
                                       DWORD(value.size() * sizeof(wchar_t)));
        RegCloseKey(key);
        if (rc != ERROR_SUCCESS)
            return "RegSetValueExW\t" + std::to_string(rc);
    }
    return std::string();
}

size_t PortFixture::removeAll()
{
    size_t removed = 0;
    for (SP_DEVINFO_DATA &device : devices) {
        if (SetupDiRemoveDevice(set, &device))
            ++removed;
    }
    devices.clear();
    return removed;
}

void PortFixture::keep()
{
    devices.clear();
}

std::string PortFixture::failure(const char *step)
{
    return std::string(step) + "\t" + std::to_string(GetLastError());
}
