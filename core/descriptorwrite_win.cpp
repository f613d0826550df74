// SPDX-License-Identifier: GPL-3.0-or-later
#include "descriptorwrite.h"

#include <io.h>
#include <windows.h>

bool writeAllToDescriptor(int fd, const char *data, qint64 size, int *errorNumber)
{
    // The run-time library's own write would report errno values, which have no words in the
    // system's language; its handle gives the system's error codes.
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        *errorNumber = ERROR_INVALID_HANDLE;
        return false;
    }
    while (size > 0) {
        // Older consoles refuse larger single writes.
        const DWORD chunk = DWORD(qMin<qint64>(size, 1 << 20));
        DWORD written = 0;
        if (!::WriteFile(handle, data, chunk, &written, nullptr)) {
            *errorNumber = int(::GetLastError());
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}
