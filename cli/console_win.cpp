#include "console.h"

#include <windows.h>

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

// Continues after a short write, so that a pipe or a console gets everything.
static bool writeAll(HANDLE handle, const char *data, qint64 size, DWORD *error)
{
    while (size > 0) {
        DWORD written = 0;
        const DWORD chunk = DWORD(qMin<qint64>(size, 1 << 20));
        if (!::WriteFile(handle, data, chunk, &written, nullptr)) {
            *error = ::GetLastError();
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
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
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    useUtf8(output);
    DWORD error = 0;
    if (writeAll(output, data.constData(), data.size(), &error))
        return DataFileWriter::Result::Written;
    if (errorString)
        *errorString = qt_error_string(int(error));
    return DataFileWriter::Result::Failed;
}

void writeStandardError(const QString &text)
{
    const HANDLE output = ::GetStdHandle(STD_ERROR_HANDLE);
    useUtf8(output);
    const QByteArray bytes = text.toUtf8();
    DWORD error = 0;
    // Nobody is left to tell when standard error itself fails; the exit status still speaks.
    writeAll(output, bytes.constData(), bytes.size(), &error);
}

} // namespace Console
