// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <setupapi.h>

#include <string>
#include <vector>

// Devices of the Ports class registered for a test, as a USB-to-serial adapter's driver would
// register them, and removed again when the fixture ends unless kept.
class PortFixture
{
public:
    PortFixture();
    ~PortFixture();

    PortFixture(const PortFixture &) = delete;
    PortFixture &operator=(const PortFixture &) = delete;

    // Empty on success, else the failed step and the system's error code.
    std::string add(const std::wstring &friendlyName, const std::vector<std::wstring> &ids,
                    const std::wstring &portName);
    size_t removeAll();
    // The devices stay registered after the fixture ends.
    void keep();

private:
    static std::string failure(const char *step);

    HDEVINFO set;
    std::vector<SP_DEVINFO_DATA> devices;
};
