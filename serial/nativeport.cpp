// SPDX-License-Identifier: GPL-3.0-or-later
// What an open port is on every system: the system's handle of it and the last error.

#include "nativeport.h"

namespace Cv {

NativePort::NativePort() : handle(ClosedHandle) {}

NativePort::~NativePort()
{
    close();
}

bool NativePort::fail(int errorCode)
{
    error = errorCode;
    return false;
}

int NativePort::lastError() const
{
    return error;
}

bool NativePort::isOpen() const
{
    return handle != ClosedHandle;
}

} // namespace Cv
