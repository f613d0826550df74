// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafilewriter.h"
#include "descriptorwrite.h"
#include "fileerrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>

#include <cstdint>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

namespace DataFileWriter {

namespace {

// The words the writer adds to what the system says.
struct Words
{
    Q_DECLARE_TR_FUNCTIONS(DataFileWriter)
};

// A spreadsheet keeps the file it shows open and lets nobody else replace it; the system's
// own text for that ("used by another process") leaves the user wondering which one.
QString reasonText(DWORD errorCode)
{
    if (errorCode == ERROR_SHARING_VIOLATION || errorCode == ERROR_LOCK_VIOLATION)
        return Words::tr("The file is open in another program, such as a spreadsheet. Close it "
                         "there and try again.");
    return systemErrorText(int(errorCode));
}

bool fail(QString *errorString, DWORD errorCode)
{
    if (errorString)
        *errorString = reasonText(errorCode);
    return false;
}

Result failed(QString *errorString, DWORD errorCode)
{
    fail(errorString, errorCode);
    return Result::Failed;
}

const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

// Absolute, with the system's separators; a path too long for the plain calls goes through
// the namespace that has no length limit (and no relative parts, which the absolute path has
// none of).
QString systemPath(const QString &path)
{
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // The shortest limit of the calls below is that of a folder's name.
    if (native.size() < MAX_PATH - 12 || native.startsWith(QLatin1String("\\\\?\\")))
        return native;
    if (native.startsWith(QLatin1String("\\\\")))
        return QLatin1String("\\\\?\\UNC\\") + native.mid(2);
    return QLatin1String("\\\\?\\") + native;
}

// The device a name stands for (\\.\NUL, \\.\pipe\name, \\.\COM3), empty for a name of the
// file system. Windows keeps some names (NUL, CON, COM1 and more, in every folder on some of
// its versions, with any extension on some) for devices; it says itself which.
QString deviceOf(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    const DWORD needed = ::GetFullPathNameW(wide(native), 0, nullptr, nullptr);
    if (needed == 0)
        return QString();
    std::wstring buffer(needed, L'\0');
    const DWORD size = ::GetFullPathNameW(wide(native), needed, buffer.data(), nullptr);
    if (size == 0 || size >= needed)
        return QString();
    const QString full = QString::fromWCharArray(buffer.data(), int(size));
    if (!full.startsWith(QLatin1String("\\\\.\\")))
        return QString();
    // \\.\C:\folder\file is an ordinary file on a drive.
    const QString rest = full.mid(4);
    if (rest.size() >= 3 && rest.at(1) == QLatin1Char(':') && rest.at(2) == QLatin1Char('\\'))
        return QString();
    return full;
}

bool isMissing(DWORD errorCode)
{
    return errorCode == ERROR_FILE_NOT_FOUND || errorCode == ERROR_PATH_NOT_FOUND;
}

enum class Kind { Missing, Folder, Regular, Through, Unknown };

Kind classify(const QString &path, DWORD *errorCode)
{
    if (!deviceOf(path).isEmpty())
        return Kind::Through;
    const DWORD attributes = ::GetFileAttributesW(wide(systemPath(path)));
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        *errorCode = ::GetLastError();
        return isMissing(*errorCode) ? Kind::Missing : Kind::Unknown;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Kind::Folder;
    return Kind::Regular;
}

// A handle that closes itself.
class Handle
{
public:
    explicit Handle(HANDLE handle) : handle(handle) {}
    ~Handle()
    {
        if (isValid())
            ::CloseHandle(handle);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    bool isValid() const { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }
    HANDLE get() const { return handle; }

private:
    HANDLE handle;
};

// Opening a name only to look at it: shared with everyone, so that it disturbs nobody.
HANDLE openForLooking(const QString &path, DWORD access)
{
    return ::CreateFileW(wide(systemPath(path)), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// An existing file is written where its name finally points, so a symbolic link to it stays a
// link; a new name is created as given.
QString finalPath(const QString &path)
{
    const Handle file(openForLooking(path, 0));
    if (!file.isValid())
        return QFileInfo(path).absoluteFilePath();
    const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD needed = ::GetFinalPathNameByHandleW(file.get(), nullptr, 0, flags);
    std::wstring buffer(needed, L'\0');
    const DWORD size = ::GetFinalPathNameByHandleW(file.get(), buffer.data(), needed, flags);
    if (needed == 0 || size == 0 || size >= needed)
        return QFileInfo(path).absoluteFilePath();
    QString resolved = QString::fromWCharArray(buffer.data(), int(size));
    if (resolved.startsWith(QLatin1String("\\\\?\\UNC\\")))
        resolved = QLatin1String("\\\\") + resolved.mid(8);
    else if (resolved.startsWith(QLatin1String("\\\\?\\")))
        resolved = resolved.mid(4);
    return QDir::fromNativeSeparators(resolved);
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// Replacing a file takes the right to delete it; a program that holds it open without
// sharing that right (a spreadsheet showing it) stops the replacement. Opening it for that
// right asks the system both at once, and changes nothing.
DWORD replaceRefusal(const QString &target)
{
    const Handle file(openForLooking(target, DELETE));
    return file.isValid() ? DWORD(ERROR_SUCCESS) : ::GetLastError();
}

// Writes every byte to handle, and closes it.
bool writeAndClose(HANDLE handle, const QByteArray &data, bool flush, DWORD *errorCode)
{
    // Through a descriptor of the run-time library, so that every write of the program goes
    // through one loop; closing the descriptor closes the handle.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (fd == -1) {
        ::CloseHandle(handle);
        *errorCode = ERROR_TOO_MANY_OPEN_FILES;
        return false;
    }
    int errorNumber = 0;
    bool written = writeAllToDescriptor(fd, data.constData(), data.size(), &errorNumber);
    if (!written)
        *errorCode = DWORD(errorNumber);
    // A full disk may only show here: the file system may take the space when the data
    // leaves the cache.
    if (written && flush && !::FlushFileBuffers(handle)) {
        *errorCode = ::GetLastError();
        written = false;
    }
    ::_close(fd);
    return written;
}

Result writeThrough(const QString &path, const QByteArray &data, QString *errorString)
{
    // By the device's own name: a device name taken into the long-path namespace would no
    // longer name the device.
    const HANDLE device =
        ::CreateFileW(wide(deviceOf(path)), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE)
        return failed(errorString, ::GetLastError());
    DWORD errorCode = ERROR_SUCCESS;
    if (!writeAndClose(device, data, false, &errorCode))
        return failed(errorString, errorCode);
    return Result::Written;
}

// Creates a new file beside target, unshared until it is closed.
HANDLE createTemporary(const QString &target, QString *temporaryPath, DWORD *errorCode)
{
    const QString prefix =
        folderOf(target) + QLatin1String("/.") + QFileInfo(target).fileName() + QLatin1Char('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            prefix + QString::number(QRandomGenerator::global()->generate() % 1000000000u, 36);
        const HANDLE file = ::CreateFileW(wide(systemPath(candidate)), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            *temporaryPath = candidate;
            return file;
        }
        *errorCode = ::GetLastError();
        if (*errorCode != ERROR_FILE_EXISTS && *errorCode != ERROR_ALREADY_EXISTS)
            return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

// The attributes a replaced file keeps, as a replaced file keeps its mode elsewhere. Not
// read-only: such a file is never replaced.
void takeAttributes(HANDLE temporary, const QString &target)
{
    const DWORD kept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = ::GetFileAttributesW(wide(systemPath(target)));
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & kept))
        return;
    FILE_BASIC_INFO information = {};
    information.FileAttributes = (attributes & kept) | FILE_ATTRIBUTE_ARCHIVE;
    // Not every file system keeps these; the file is still worth saving.
    ::SetFileInformationByHandle(temporary, FileBasicInfo, &information, sizeof information);
}

Result writeReplacing(const QString &path, const QByteArray &data, Existing existing, bool exists,
                      QString *errorString)
{
    const QString target = exists ? finalPath(path) : QFileInfo(path).absoluteFilePath();
    if (exists && existing == Existing::Keep)
        return Result::LeftExisting;

    QString temporary;
    DWORD errorCode = ERROR_SUCCESS;
    const HANDLE file = createTemporary(target, &temporary, &errorCode);
    if (file == INVALID_HANDLE_VALUE)
        return failed(errorString, errorCode);
    if (exists)
        takeAttributes(file, target);

    bool written = writeAndClose(file, data, true, &errorCode);
    if (written) {
        // One rename, which the file system carries out whole: the name shows either the old
        // file or the complete new one. Write-through returns only once the rename is on disk.
        // Without replacing, a name created meanwhile by another program makes it fail.
        const DWORD flags = MOVEFILE_WRITE_THROUGH |
                            (existing == Existing::Replace ? MOVEFILE_REPLACE_EXISTING : 0);
        written = ::MoveFileExW(wide(systemPath(temporary)), wide(systemPath(target)), flags);
        if (!written) {
            errorCode = ::GetLastError();
            // "Access denied" is all the rename says about a file another program holds.
            if (errorCode == ERROR_ACCESS_DENIED && existing == Existing::Replace) {
                const DWORD refusal = replaceRefusal(target);
                if (refusal == ERROR_SHARING_VIOLATION || refusal == ERROR_LOCK_VIOLATION)
                    errorCode = refusal;
            }
        }
    }
    if (!written) {
        ::DeleteFileW(wide(systemPath(temporary)));
        if (existing == Existing::Keep &&
            (errorCode == ERROR_ALREADY_EXISTS || errorCode == ERROR_FILE_EXISTS))
            return Result::LeftExisting;
        return failed(errorString, errorCode);
    }
    return Result::Written;
}

// The system's message in language, empty when it has none in that language.
QString messageText(DWORD errorCode, LANGID language)
{
    wchar_t *buffer = nullptr;
    const DWORD size = ::FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
        nullptr, errorCode, language, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    QString text;
    if (size > 0 && buffer)
        text = QString::fromWCharArray(buffer, int(size)).trimmed();
    ::LocalFree(buffer);
    return text;
}

// The language the program speaks, so that the system's words match the rest of a message.
LANGID interfaceLanguage()
{
    const QString name = QLocale().name().replace(QLatin1Char('_'), QLatin1Char('-'));
    return LANGIDFROMLCID(::LocaleNameToLCID(wide(name), 0));
}

} // namespace

QString systemErrorText(int errorNumber)
{
    const DWORD errorCode = DWORD(errorNumber);
    QString text;
    if (const LANGID language = interfaceLanguage())
        text = messageText(errorCode, language);
    // The system may lack that language's messages; it then speaks its own.
    if (text.isEmpty())
        text = messageText(errorCode, 0);
    if (text.isEmpty())
        text = Words::tr("System error %1").arg(errorCode);
    return text;
}

Result write(const QString &path, const QByteArray &data, Existing existing, QString *errorString)
{
    if (path.isEmpty())
        return failed(errorString, DWORD(FileErrors::notFound()));
    DWORD errorCode = ERROR_SUCCESS;
    switch (classify(path, &errorCode)) {
    case Kind::Folder:
        return failed(errorString, DWORD(FileErrors::isFolder()));
    case Kind::Unknown:
        return failed(errorString, errorCode);
    case Kind::Through:
        return writeThrough(path, data, errorString);
    case Kind::Regular:
        return writeReplacing(path, data, existing, true, errorString);
    case Kind::Missing:
        break;
    }
    return writeReplacing(path, data, existing, false, errorString);
}

bool write(const QString &path, const QByteArray &data, QString *errorString)
{
    return write(path, data, Existing::Replace, errorString) == Result::Written;
}

bool canWrite(const QString &path, QString *errorString)
{
    if (path.isEmpty())
        return fail(errorString, DWORD(FileErrors::notFound()));
    DWORD errorCode = ERROR_SUCCESS;
    QString target = path;
    switch (classify(path, &errorCode)) {
    case Kind::Folder:
        return fail(errorString, DWORD(FileErrors::isFolder()));
    case Kind::Unknown:
        return fail(errorString, errorCode);
    case Kind::Through:
        // Asking a device whether it takes data means opening it, which for a serial port is
        // not harmless; the write will tell.
        return true;
    case Kind::Regular: {
        target = finalPath(path);
        const DWORD attributes = ::GetFileAttributesW(wide(systemPath(target)));
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            return fail(errorString, ERROR_ACCESS_DENIED);
        // Held open by another program, or not ours to replace.
        errorCode = replaceRefusal(target);
        if (errorCode != ERROR_SUCCESS)
            return fail(errorString, errorCode);
        break;
    }
    case Kind::Missing:
        break;
    }

    // The temporary file and the new name are made in the folder.
    const QString folder = folderOf(target);
    const DWORD attributes = ::GetFileAttributesW(wide(systemPath(folder)));
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        errorCode = ::GetLastError();
        return fail(errorString, isMissing(errorCode) ? DWORD(FileErrors::notFound()) : errorCode);
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return fail(errorString, DWORD(FileErrors::notFolder()));
    // Opening the folder for adding files has the system check the user's rights to it.
    const Handle opened(openForLooking(folder, FILE_ADD_FILE));
    if (!opened.isValid())
        return fail(errorString, ::GetLastError());
    DWORD flags = 0;
    if (::GetVolumeInformationByHandleW(opened.get(), nullptr, 0, nullptr, nullptr, &flags, nullptr,
                                        0) &&
        (flags & FILE_READ_ONLY_VOLUME))
        return fail(errorString, ERROR_WRITE_PROTECT);
    return true;
}

bool makeFolder(const QString &folder, QString *errorString)
{
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    const DWORD attributes = ::GetFileAttributesW(wide(systemPath(absolute)));
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return true;
        return fail(errorString, DWORD(FileErrors::notFolder()));
    }
    const DWORD errorCode = ::GetLastError();
    if (!isMissing(errorCode))
        return fail(errorString, errorCode);
    const QString parent = QFileInfo(absolute).absolutePath();
    if (parent != absolute && !makeFolder(parent, errorString))
        return false;
    if (::CreateDirectoryW(wide(systemPath(absolute)), nullptr))
        return true;
    // Another program may have made it meanwhile.
    const DWORD createError = ::GetLastError();
    if (createError == ERROR_ALREADY_EXISTS)
        return true;
    return fail(errorString, createError);
}

} // namespace DataFileWriter
