// SPDX-License-Identifier: GPL-3.0-or-later
// Registers one USB-to-serial adapter's port in the Ports class of the Wine prefix it runs in
// and leaves it there, so that the program's port list shows it as it would show a plugged-in
// adapter on Windows:
//   lumadex-register-port COM7
// The port itself leads wherever the prefix's dosdevices link for it points.

#include "portfixture.h"

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fputs("usage: lumadex-register-port COMn\n", stderr);
        return 2;
    }
    const std::wstring port = argv[1];
    PortFixture fixture;
    const std::string failed =
        fixture.add(L"USB Serial Port (" + port + L")",
                    {L"FTDIBUS\\COMPORT&VID_0403&PID_6001", L"USB\\VID_0403&PID_6001"}, port);
    if (!failed.empty()) {
        std::fprintf(stderr, "lumadex-register-port: %s\n", failed.c_str());
        return 1;
    }
    fixture.keep();
    return 0;
}
