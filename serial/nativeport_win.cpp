// SPDX-License-Identifier: GPL-3.0-or-later
// The port layer on the Windows communications API: the serial device's calls go to the
// system almost one to one, since the control block and the time-out record are its own.

#include "nativeport.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace Cv {

namespace {

const std::string DeviceNamespace = "\\\\.\\";

HANDLE toHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t fromHandle(HANDLE handle)
{
    return reinterpret_cast<std::intptr_t>(handle);
}

// Port names are UTF-8 here and UTF-16 for the system. A name that is not valid UTF-8 gives
// an empty result, which no open accepts.
std::wstring toWide(const std::string &text)
{
    if (text.empty())
        return std::wstring();
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                           int(text.size()), nullptr, 0);
    if (size <= 0)
        return std::wstring();
    std::wstring wide(size_t(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), &wide[0],
                          size);
    return wide;
}

// What the system says when the line itself is gone: the adapter was unplugged or its driver
// stopped the port. Such a read is a failure, not silence.
bool isLostLine(DWORD errorCode)
{
    switch (errorCode) {
    case ERROR_NOT_READY:
    case ERROR_OPERATION_ABORTED:
    case ERROR_BAD_COMMAND:
    case ERROR_DEVICE_REMOVED:
        return true;
    }
    return false;
}

DWORD clampedSize(std::int64_t size)
{
    return DWORD(std::clamp<std::int64_t>(size, 0, std::int64_t(MAXDWORD)));
}

} // namespace

PortErrorKind classifyPortError(int systemErrorCode)
{
    switch (DWORD(systemErrorCode)) {
    // A COM port that another program holds open is refused with "access denied": ports are
    // never shared, and ordinary users may open every port that is free.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
        return PortErrorKind::Busy;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_DEVICE_REMOVED:
    case ERROR_INVALID_NAME:
        return PortErrorKind::NotFound;
    }
    return PortErrorKind::Other;
}

std::string portOwnerGroup(const std::string &)
{
    // Windows ports belong to no group.
    return std::string();
}

int portPermissions(const std::string &)
{
    // A device's access is an access control list, which no permission bits stand for; what
    // refuses a port here is another program holding it.
    return -1;
}

std::string nativeDevicePath(const std::string &portName)
{
    // COM10 and above are found only in the device namespace; the lower ones are found there
    // too, so every name goes through it.
    if (portName.empty() || portName.compare(0, DeviceNamespace.size(), DeviceNamespace) == 0)
        return portName;
    return DeviceNamespace + portName;
}

bool NativePort::open(const std::string &devicePath)
{
    if (isOpen())
        return fail(ERROR_BUSY);
    const std::wstring path = toWide(devicePath);
    if (path.empty())
        return fail(devicePath.empty() ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_NAME);

    // Share mode 0: nobody else may open the port while it is ours. Not overlapped: every
    // call waits, bounded by the time-outs set below.
    const HANDLE opened = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return fail(int(::GetLastError()));
    handle = fromHandle(opened);
    error = 0;
    return true;
}

void NativePort::close()
{
    if (!isOpen())
        return;
    const HANDLE port = toHandle(handle);
    handle = ClosedHandle;
    if (!::CloseHandle(port))
        error = int(::GetLastError());
}

bool NativePort::getState(DCB *dcb)
{
    if (!isOpen())
        return fail(ERROR_INVALID_HANDLE);
    dcb->DCBlength = sizeof(DCB);
    if (!::GetCommState(toHandle(handle), dcb))
        return fail(int(::GetLastError()));
    return true;
}

bool NativePort::setState(const DCB &dcb)
{
    if (!isOpen())
        return fail(ERROR_INVALID_HANDLE);
    DCB block = dcb;
    block.DCBlength = sizeof(DCB);
    if (!::SetCommState(toHandle(handle), &block))
        return fail(int(::GetLastError()));
    return true;
}

bool NativePort::setModemLine(int, bool)
{
    // The control block's DTR and RTS members drive the lines; nothing to do apart from it.
    return true;
}

void NativePort::setEventMask(DWORD mask)
{
    if (isOpen() && !::SetCommMask(toHandle(handle), mask))
        error = int(::GetLastError());
}

void NativePort::setQueueSizes(DWORD inputSize, DWORD outputSize)
{
    if (isOpen() && !::SetupComm(toHandle(handle), inputSize, outputSize))
        error = int(::GetLastError());
}

void NativePort::purge()
{
    if (isOpen() && !::PurgeComm(toHandle(handle),
                                 PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR))
        error = int(::GetLastError());
}

void NativePort::setTimeouts(const COMMTIMEOUTS &newTimeouts)
{
    timeouts = newTimeouts;
    if (isOpen() && !::SetCommTimeouts(toHandle(handle), &timeouts))
        error = int(::GetLastError());
}

bool NativePort::read(char *data, std::int64_t maxSize, std::int64_t *count)
{
    *count = 0;
    if (!isOpen())
        return fail(ERROR_INVALID_HANDLE);
    if (maxSize <= 0)
        return true;
    const HANDLE port = toHandle(handle);
    DWORD got = 0;
    if (!::ReadFile(port, data, clampedSize(maxSize), &got, nullptr))
        return fail(int(::GetLastError()));
    *count = got;
    if (got > 0)
        return true;

    // Some drivers let a read of a vanished port end quietly, like silence; asking for the
    // port's error state tells the two apart.
    DWORD lineErrors = 0;
    COMSTAT status = {};
    if (!::ClearCommError(port, &lineErrors, &status)) {
        const DWORD errorCode = ::GetLastError();
        if (isLostLine(errorCode))
            return fail(int(errorCode));
    }
    return true;
}

bool NativePort::write(const char *data, std::int64_t size, std::int64_t *count)
{
    *count = 0;
    if (!isOpen())
        return fail(ERROR_INVALID_HANDLE);
    if (size <= 0)
        return true;
    // The write time-outs bound the call; when they run out it returns successfully with what
    // the port accepted.
    DWORD written = 0;
    const BOOL ok = ::WriteFile(toHandle(handle), data, clampedSize(size), &written, nullptr);
    *count = written;
    if (!ok)
        return fail(int(::GetLastError()));
    return true;
}

void NativePort::flush()
{
    if (isOpen() && !::FlushFileBuffers(toHandle(handle)))
        error = int(::GetLastError());
}

} // namespace Cv
