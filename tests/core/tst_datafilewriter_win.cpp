// SPDX-License-Identifier: GPL-3.0-or-later
// What safe saving does with what only Windows has: files held open by other programs,
// attributes, device names and pipes, and the system's messages in the interface language.
// What every system shares is in tst_datafilewriter.cpp.
#include "datafilewriter.h"
#include "filecontent.h"
#include "fileerrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

namespace {

using FileContent::readAll;
using FileContent::writeRaw;

const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

DWORD attributesOf(const QString &path)
{
    return ::GetFileAttributesW(wide(QDir::toNativeSeparators(path)));
}

// The system's own message, as the program is expected to give it.
QString message(DWORD errorCode, LANGID language)
{
    wchar_t *buffer = nullptr;
    const DWORD size = ::FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
        nullptr, errorCode, language, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    const QString text =
        size > 0 ? QString::fromWCharArray(buffer, int(size)).trimmed() : QString();
    ::LocalFree(buffer);
    return text;
}

// Holds a file open as a spreadsheet does while it shows it: others may read it, but neither
// write, nor delete, nor replace it.
class Holder
{
public:
    Holder(const QString &path, DWORD share)
        : handle(::CreateFileW(wide(QDir::toNativeSeparators(path)), GENERIC_READ, share, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~Holder()
    {
        if (isOpen())
            ::CloseHandle(handle);
    }
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;
    bool isOpen() const { return handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle;
};

const QByteArray Previous("previous, complete\r\n");
const QByteArray Download("No,Voc\r\n1,773.7\r\n");

} // namespace

Q_DECLARE_METATYPE(DataFileWriter::Existing)
Q_DECLARE_METATYPE(DataFileWriter::Result)

class DataFileWriterWinTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void errorWords_data();
    void errorWords();
    void interfaceLanguage();
    void heldByAnotherProgram_data();
    void heldByAnotherProgram();
    void attributesKept();
    void readOnlyFile();
    void deviceNames_data();
    void deviceNames();
    void pipeWrittenThrough_data();
    void pipeWrittenThrough();
};

void DataFileWriterWinTest::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void DataFileWriterWinTest::errorWords_data()
{
    QTest::addColumn<int>("named");
    QTest::addColumn<int>("errorCode");

    QTest::newRow("not found") << FileErrors::notFound() << int(ERROR_PATH_NOT_FOUND);
    QTest::newRow("is a folder") << FileErrors::isFolder() << int(ERROR_ACCESS_DENIED);
    QTest::newRow("not a folder") << FileErrors::notFolder() << int(ERROR_DIRECTORY);
    QTest::newRow("already exists") << FileErrors::alreadyExists() << int(ERROR_FILE_EXISTS);
    QTest::newRow("disk full") << int(ERROR_DISK_FULL) << int(ERROR_DISK_FULL);
}

// The reasons are the system's error codes, told in its words: one line, without the line
// break the message table ends with.
void DataFileWriterWinTest::errorWords()
{
    QFETCH(int, named);
    QFETCH(int, errorCode);

    QCOMPARE(named, errorCode);
    const QString text = DataFileWriter::systemErrorText(named);
    QCOMPARE(text, message(DWORD(errorCode), 0));
    QVERIFY(!text.isEmpty());
    QVERIFY2(!text.contains('\n') && !text.contains('\r'), qPrintable(text));
}

void DataFileWriterWinTest::interfaceLanguage()
{
    const LANGID german = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
    const QString germanText = message(ERROR_DISK_FULL, german);
    if (germanText.isEmpty())
        QSKIP("This system has no German messages");
    QVERIFY(germanText != message(ERROR_DISK_FULL, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)));

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(DataFileWriter::systemErrorText(ERROR_DISK_FULL), germanText);
    // A code the system has no words for is still told.
    QCOMPARE(DataFileWriter::systemErrorText(0x2fffffff), QString("System error 805306367"));
}

void DataFileWriterWinTest::heldByAnotherProgram_data()
{
    QTest::addColumn<DWORD>("share"); // what the holder lets others do

    QTest::newRow("shared for reading only, as a spreadsheet does") << DWORD(FILE_SHARE_READ);
    QTest::newRow("shared for reading and writing") << DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE);
    QTest::newRow("shared for nothing") << DWORD(0);
}

void DataFileWriterWinTest::heldByAnotherProgram()
{
    QFETCH(DWORD, share);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("results.csv");
    QVERIFY(writeRaw(path, Previous));
    const QString named = "The file is open in another program, such as a spreadsheet. Close it "
                          "there and try again.";

    {
        Holder holder(path, share);
        QVERIFY(holder.isOpen());
        QString error;
        // Told before the download ...
        QVERIFY(!DataFileWriter::canWrite(path, &error));
        QCOMPARE(error, named);
        // ... and after it, with the file left as it was and nothing beside it.
        error.clear();
        QCOMPARE(DataFileWriter::write(path, Download, DataFileWriter::Existing::Replace, &error),
                 DataFileWriter::Result::Failed);
        QCOMPARE(error, named);
    }
    QCOMPARE(readAll(path), Previous);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"results.csv"});

    // Once the other program lets go, the download is saved.
    QString error;
    QVERIFY2(DataFileWriter::write(path, Download, &error), qPrintable(error));
    QCOMPARE(readAll(path), Download);
}

// A replaced file keeps what the user gave it, as it keeps its mode on other systems.
void DataFileWriterWinTest::attributesKept()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("results.csv");
    QVERIFY(writeRaw(path, Previous));
    QVERIFY(::SetFileAttributesW(wide(QDir::toNativeSeparators(path)), FILE_ATTRIBUTE_HIDDEN));

    QString error;
    QVERIFY2(DataFileWriter::write(path, Download, &error), qPrintable(error));
    QCOMPARE(readAll(path), Download);
    QVERIFY(attributesOf(path) & FILE_ATTRIBUTE_HIDDEN);

    // A new name gets none of them.
    const QString fresh = folder.filePath("fresh.csv");
    QVERIFY2(DataFileWriter::write(fresh, Download, &error), qPrintable(error));
    QVERIFY(!(attributesOf(fresh) & FILE_ATTRIBUTE_HIDDEN));
}

void DataFileWriterWinTest::readOnlyFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("results.csv");
    QVERIFY(writeRaw(path, Previous));
    QVERIFY(::SetFileAttributesW(wide(QDir::toNativeSeparators(path)), FILE_ATTRIBUTE_READONLY));

    QString error;
    const bool writable = DataFileWriter::canWrite(path, &error);
    ::SetFileAttributesW(wide(QDir::toNativeSeparators(path)), FILE_ATTRIBUTE_NORMAL);
    QVERIFY(!writable);
    QCOMPARE(error, DataFileWriter::systemErrorText(ERROR_ACCESS_DENIED));
}

void DataFileWriterWinTest::deviceNames_data()
{
    QTest::addColumn<QString>("name"); // in the test's folder
    QTest::addColumn<DataFileWriter::Existing>("existing");

    // The null device, which every folder has; written through, so that nothing is created
    // beside it.
    QTest::newRow("NUL") << "NUL" << DataFileWriter::Existing::Replace;
    QTest::newRow("nul, partial") << "nul" << DataFileWriter::Existing::Keep;
    QTest::newRow("device namespace") << "\\\\.\\NUL" << DataFileWriter::Existing::Replace;
}

void DataFileWriterWinTest::deviceNames()
{
    QFETCH(QString, name);
    QFETCH(DataFileWriter::Existing, existing);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = name.startsWith('\\') ? name : folder.filePath(name);
    QString error;
    QVERIFY2(DataFileWriter::canWrite(path, &error), qPrintable(error));
    QCOMPARE(DataFileWriter::write(path, Download, existing, &error),
             DataFileWriter::Result::Written);
    QCOMPARE(error, QString());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void DataFileWriterWinTest::pipeWrittenThrough_data()
{
    QTest::addColumn<DataFileWriter::Existing>("existing");

    QTest::newRow("complete") << DataFileWriter::Existing::Replace;
    QTest::newRow("partial") << DataFileWriter::Existing::Keep;
}

// A pipe, as a FIFO elsewhere, gets the data itself.
void DataFileWriterWinTest::pipeWrittenThrough()
{
    QFETCH(DataFileWriter::Existing, existing);

    const QString name = QString("\\\\.\\pipe\\lumadex-test-%1-%2")
                             .arg(::GetCurrentProcessId())
                             .arg(QString::fromLatin1(QTest::currentDataTag()));
    const HANDLE pipe = ::CreateNamedPipeW(wide(name), PIPE_ACCESS_INBOUND,
                                           PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 0,
                                           64 * 1024, 0, nullptr);
    QVERIFY(pipe != INVALID_HANDLE_VALUE);

    QString error;
    QCOMPARE(DataFileWriter::write(name, Download, existing, &error),
             DataFileWriter::Result::Written);
    QCOMPARE(error, QString());

    QByteArray arrived(4096, '\0');
    DWORD count = 0;
    ::ReadFile(pipe, arrived.data(), DWORD(arrived.size()), &count, nullptr);
    arrived.truncate(int(count));
    ::CloseHandle(pipe);
    QCOMPARE(arrived, Download);
}

QTEST_APPLESS_MAIN(DataFileWriterWinTest)
#include "tst_datafilewriter_win.moc"
