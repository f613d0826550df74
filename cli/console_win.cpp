// SPDX-License-Identifier: GPL-3.0-or-later
#include "console.h"

#include "datafilewriter.h"
#include "descriptorwrite.h"

#include <windows.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>

namespace Console {

static UINT previousCodePage = 0;

static void restoreCodePage()
{
    ::SetConsoleOutputCP(previousCodePage);
}

static bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
           ::GetConsoleMode(handle, &mode) != 0;
}

// Everything the program writes is UTF-8. A console shows it as such only in code page 65001,
// so the console is switched for as long as the program runs and given back its own
// afterwards: the command prompt keeps the console, and its code page, after we are gone.
static void useUtf8(HANDLE handle)
{
    if (!isConsole(handle))
        return;
    static const bool switched = [] {
        const UINT current = ::GetConsoleOutputCP();
        if (current == CP_UTF8 || !::SetConsoleOutputCP(CP_UTF8))
            return false;
        previousCodePage = current;
        std::atexit(restoreCodePage);
        return true;
    }();
    Q_UNUSED(switched);
}

// Whether handle was opened with the right to write; true when the system does not say.
static bool grantsWriting(HANDLE handle)
{
    PUBLIC_OBJECT_BASIC_INFORMATION information = {};
    if (!NT_SUCCESS(::NtQueryObject(handle, ObjectBasicInformation, &information,
                                    sizeof information, nullptr)))
        return true;
    return (information.GrantedAccess & (FILE_WRITE_DATA | FILE_APPEND_DATA)) != 0;
}

void reserveClosedStandardStreams()
{
    // Nothing to reserve: the C run-time library keeps descriptors 0 to 2 for the standard
    // streams even when the program was started without them, and the toolkit opens its files
    // as system handles, which never become a standard stream. Nothing of the program's own
    // can take a closed stream's place.
}

bool canWriteStandardOutput(QString *errorString)
{
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD error = ERROR_SUCCESS;
    if (output == INVALID_HANDLE_VALUE || output == nullptr)
        error = ERROR_INVALID_HANDLE;
    else if (!grantsWriting(output))
        error = ERROR_ACCESS_DENIED;
    if (error == ERROR_SUCCESS)
        return true;
    if (errorString)
        *errorString = DataFileWriter::systemErrorText(int(error));
    return false;
}

bool isStandardErrorTerminal()
{
    return isConsole(::GetStdHandle(STD_ERROR_HANDLE));
}

bool ignoreBrokenPipe()
{
    // Windows sends no signal for a closed pipe: the write fails, and the program says so.
    return true;
}

DataFileWriter::Result writeStandardOutput(const QByteArray &data, QString *errorString)
{
    useUtf8(::GetStdHandle(STD_OUTPUT_HANDLE));
    int error = 0;
    if (writeAllToDescriptor(_fileno(stdout), data.constData(), data.size(), &error))
        return DataFileWriter::Result::Written;
    if (errorString)
        *errorString = DataFileWriter::systemErrorText(error);
    return DataFileWriter::Result::Failed;
}

void writeStandardOutputText(const QString &text)
{
    // UTF-8, which writeStandardOutput() has the console show as such.
    writeStandardOutput(text.toUtf8(), nullptr);
}

void writeStandardError(const QString &text)
{
    useUtf8(::GetStdHandle(STD_ERROR_HANDLE));
    const QByteArray bytes = text.toUtf8();
    int error = 0;
    // Nobody is left to tell when standard error itself fails; the exit status still speaks.
    writeAllToDescriptor(_fileno(stderr), bytes.constData(), bytes.size(), &error);
}

} // namespace Console
