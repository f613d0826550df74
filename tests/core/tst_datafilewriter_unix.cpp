// SPDX-License-Identifier: GPL-3.0-or-later
// What safe saving does with what only Unix has: modes, links, FIFOs, terminals, file-size
// limits and read-only folders. What every system shares is in tst_datafilewriter.cpp.
#include "datafilewriter.h"
#include "filecontent.h"
#include "fileerrors.h"
#include "stopsignalwatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using FileContent::readAll;
using FileContent::writeRaw;

// Lowers the file-size limit for the lifetime of the object, as a full disk would; the
// kernel then refuses to grow any file past it.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        active = getrlimit(RLIMIT_FSIZE, &previous) == 0;
        if (active) {
            rlimit lowered = previous;
            lowered.rlim_cur = bytes;
            active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        }
    }
    ~FileSizeLimit()
    {
        if (active)
            setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    bool isActive() const { return active; }

private:
    rlimit previous{};
    bool active = false;
    void (*previousHandler)(int) = nullptr;
};

mode_t modeOf(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) == -1)
        return 0;
    return status.st_mode;
}

QString reason(int errorNumber)
{
    return QString::fromLocal8Bit(strerror(errorNumber));
}

// Builds the target of one row in folder and returns its path; reader, when set, is the read
// end of a FIFO that the row made.
using MakeTarget = std::function<QString(const QString &folder, int *reader)>;

QString existingFile(const QString &folder, const QByteArray &data, mode_t mode)
{
    const QString path = folder + "/results.csv";
    if (!writeRaw(path, data) || ::chmod(QFile::encodeName(path).constData(), mode) == -1)
        return QString();
    return path;
}

} // namespace

Q_DECLARE_METATYPE(MakeTarget)
Q_DECLARE_METATYPE(DataFileWriter::Existing)
Q_DECLARE_METATYPE(DataFileWriter::Result)

class DataFileWriterUnixTest : public QObject
{
    Q_OBJECT

private slots:
    void errorWords_data();
    void errorWords();
    void shortWriteKeepsExistingFile();
    void targets_data();
    void targets();
    void canWrite_data();
    void canWrite();
    void stopEndsTheWaitForAReader_data();
    void stopEndsTheWaitForAReader();

private:
    QTemporaryDir dir;
};

void DataFileWriterUnixTest::errorWords_data()
{
    QTest::addColumn<int>("named");
    QTest::addColumn<int>("errorNumber");

    QTest::newRow("not found") << FileErrors::notFound() << ENOENT;
    QTest::newRow("is a folder") << FileErrors::isFolder() << EISDIR;
    QTest::newRow("not a folder") << FileErrors::notFolder() << ENOTDIR;
    QTest::newRow("already exists") << FileErrors::alreadyExists() << EEXIST;
}

// The reasons shared code names are the C library's numbers, told in its words.
void DataFileWriterUnixTest::errorWords()
{
    QFETCH(int, named);
    QFETCH(int, errorNumber);

    QCOMPARE(named, errorNumber);
    QCOMPARE(DataFileWriter::systemErrorText(named), reason(errorNumber));
}

void DataFileWriterUnixTest::shortWriteKeepsExistingFile()
{
    const QString path = dir.filePath("full-disk.csv");
    const QByteArray previous("the previous download, complete\r\n");
    QVERIFY(writeRaw(path, previous));

    const QByteArray large(256 * 1024, 'x');
    QString error;
    bool written = true;
    {
        FileSizeLimit limit(16 * 1024);
        QVERIFY(limit.isActive());
        written = DataFileWriter::write(path, large, &error);
    }
    QVERIFY(!written);
    // The system's reason for the failed write, not a vague word of its own.
    QCOMPARE(error, reason(EFBIG));
    QCOMPARE(readAll(path), previous);
    // No temporary file is left beside the target.
    QCOMPARE(QDir(dir.path()).entryList({"full-disk*"}, QDir::Files), QStringList{"full-disk.csv"});
}

static const QByteArray Previous("previous, complete\r\n");
static const QByteArray Download("No,Voc\r\n1,773.7\r\n");

void DataFileWriterUnixTest::targets_data()
{
    QTest::addColumn<MakeTarget>("make");
    QTest::addColumn<DataFileWriter::Existing>("existing");
    QTest::addColumn<DataFileWriter::Result>("result");
    QTest::addColumn<QByteArray>("contents"); // of the target afterwards
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("fileType"); // S_IFREG, S_IFIFO, ... of the target afterwards
    QTest::addColumn<int>("permissions");

    using E = DataFileWriter::Existing;
    using R = DataFileWriter::Result;
    const MakeTarget newName = [](const QString &folder, int *) { return folder + "/new.csv"; };
    const MakeTarget existing = [](const QString &folder, int *) {
        return existingFile(folder, Previous, 0640);
    };
    const int umaskMode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return int(0666 & ~mask);
    }();

    QTest::newRow("new name gets the mode the umask leaves")
        << newName << E::Replace << R::Written << Download << QString() << int(S_IFREG)
        << umaskMode;
    QTest::newRow("new name, partial, gets the mode the umask leaves")
        << newName << E::Keep << R::Written << Download << QString() << int(S_IFREG) << umaskMode;
    QTest::newRow("existing file replaced, its mode kept")
        << existing << E::Replace << R::Written << Download << QString() << int(S_IFREG) << 0640;
    QTest::newRow("existing file never replaced by a partial, its mode kept")
        << existing << E::Keep << R::LeftExisting << Previous << QString() << int(S_IFREG) << 0640;
    QTest::newRow("a link's target replaced, the link kept")
        << MakeTarget([](const QString &folder, int *) {
               const QString target = existingFile(folder, Previous, 0600);
               const QString link = folder + "/link.csv";
               return QFile::link(target, link) ? link : QString();
           })
        << E::Replace << R::Written << Download << QString() << int(S_IFLNK) << 0777;
    QTest::newRow("FIFO written through, stays a FIFO")
        << MakeTarget([](const QString &folder, int *reader) {
               const QByteArray fifo = QFile::encodeName(folder + "/fifo");
               if (::mkfifo(fifo.constData(), 0600) == -1)
                   return QString();
               // A reader must be there, or opening the FIFO for writing would wait for one.
               *reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
               return QString::fromLocal8Bit(fifo);
           })
        << E::Replace << R::Written << Download << QString() << int(S_IFIFO) << 0600;
    QTest::newRow("FIFO gets a partial download too")
        << MakeTarget([](const QString &folder, int *reader) {
               const QByteArray fifo = QFile::encodeName(folder + "/fifo");
               if (::mkfifo(fifo.constData(), 0600) == -1)
                   return QString();
               *reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
               return QString::fromLocal8Bit(fifo);
           })
        << E::Keep << R::Written << Download << QString() << int(S_IFIFO) << 0600;
    // A terminal of the test's own: a fault that replaced it could not touch the machine's
    // devices, since no file can be created among the pseudo-terminals.
    QTest::newRow("character device written through")
        << MakeTarget([](const QString &, int *reader) {
               int slave = -1;
               char name[256] = {};
               if (::openpty(reader, &slave, name, nullptr, nullptr) == -1)
                   return QString();
               ::fcntl(*reader, F_SETFL, O_NONBLOCK);
               termios raw = {};
               ::tcgetattr(slave, &raw);
               ::cfmakeraw(&raw);
               ::tcsetattr(slave, TCSANOW, &raw);
               // Keeps the line up after the writer closes its end.
               static int keepOpen = -1;
               if (keepOpen != -1)
                   ::close(keepOpen);
               keepOpen = slave;
               return QString::fromLocal8Bit(name);
           })
        << E::Replace << R::Written << Download << QString() << int(S_IFCHR) << -1;
}

void DataFileWriterUnixTest::targets()
{
    QFETCH(MakeTarget, make);
    QFETCH(DataFileWriter::Existing, existing);
    QFETCH(DataFileWriter::Result, result);
    QFETCH(QByteArray, contents);
    QFETCH(QString, error);
    QFETCH(int, fileType);
    QFETCH(int, permissions);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    int reader = -1;
    const QString path = make(folder.path(), &reader);
    QVERIFY(!path.isEmpty());

    QString errorString;
    QCOMPARE(DataFileWriter::write(path, Download, existing, &errorString), result);
    QCOMPARE(errorString, error);

    if (reader != -1) {
        // A terminal hands the bytes on a moment later.
        pollfd ready = {reader, POLLIN, 0};
        ::poll(&ready, 1, 5000);
        QByteArray arrived(4096, '\0');
        const ssize_t count = ::read(reader, arrived.data(), arrived.size());
        arrived.truncate(qMax<ssize_t>(count, 0));
        QCOMPARE(arrived, contents);
    } else if (!contents.isEmpty()) {
        QCOMPARE(readAll(path), contents);
    }

    struct stat status = {};
    const bool present = ::lstat(QFile::encodeName(path).constData(), &status) == 0;
    QCOMPARE(present ? int(status.st_mode & S_IFMT) : 0, fileType);
    if (permissions >= 0 && fileType != int(S_IFLNK))
        QCOMPARE(int(status.st_mode & 07777), permissions);
    if (fileType == int(S_IFLNK))
        QCOMPARE(int(modeOf(path) & 07777), 0600);
    if (reader != -1)
        ::close(reader);
    // Nothing is left behind but the target (and what the row made).
    const QStringList hidden = QDir(folder.path()).entryList(QDir::Hidden | QDir::Files);
    for (const QString &name : hidden)
        QVERIFY2(!name.startsWith('.'), qPrintable(name));
}

void DataFileWriterUnixTest::canWrite_data()
{
    QTest::addColumn<QString>("relativePath"); // below the test's folder; absolute as is
    QTest::addColumn<QString>("error");        // empty: can be written

    QTest::newRow("character device") << "/dev/null" << QString();
    // %r and %w stand for descriptors of the test's open for reading only and for writing. A
    // closed standard output has one for reading only in its place, which /dev/stdout would
    // otherwise open afresh for writing.
    QTest::newRow("own descriptor for reading only") << "/dev/fd/%r" << reason(EBADF);
    QTest::newRow("own descriptor through /proc") << "/proc/self/fd/%r" << reason(EBADF);
    QTest::newRow("link to an own descriptor for reading only") << "link to fd %r" << reason(EBADF);
    QTest::newRow("own descriptor for writing") << "/dev/fd/%w" << QString();
    // Only a user other than root meets permissions.
    if (::geteuid() != 0) {
        QTest::newRow("read-only file") << "readonly.csv" << reason(EACCES);
        QTest::newRow("read-only folder") << "locked/new.csv" << reason(EACCES);
        QTest::newRow("read-only folder, existing file") << "locked/file.csv" << reason(EACCES);
    }
}

void DataFileWriterUnixTest::canWrite()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, error);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeRaw(folder.filePath("file.csv"), Previous));
    QVERIFY(!existingFile(folder.path(), Previous, 0444).isEmpty());
    QVERIFY(QFile::rename(folder.filePath("results.csv"), folder.filePath("readonly.csv")));
    QVERIFY(QDir(folder.path()).mkdir("locked"));
    QVERIFY(writeRaw(folder.filePath("locked/file.csv"), Previous));
    QVERIFY(::chmod(QFile::encodeName(folder.filePath("locked")).constData(), 0555) == 0);

    const int forReading = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int forWriting = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    QVERIFY(forReading != -1 && forWriting != -1);
    relativePath.replace("%r", QString::number(forReading));
    relativePath.replace("%w", QString::number(forWriting));
    if (relativePath.startsWith("link to fd ")) {
        const QString link = folder.filePath("output.csv");
        QVERIFY(QFile::link("/dev/fd/" + relativePath.section(' ', 3), link));
        relativePath = link;
    }
    const QString path = relativePath.isEmpty() || relativePath.startsWith('/')
                             ? relativePath
                             : folder.filePath(relativePath);
    QString errorString;
    const bool writable = DataFileWriter::canWrite(path, &errorString);
    ::chmod(QFile::encodeName(folder.filePath("locked")).constData(), 0755);
    ::close(forReading);
    ::close(forWriting);
    QCOMPARE(writable, error.isEmpty());
    QCOMPARE(errorString, error);
    // Checking creates nothing.
    QVERIFY(!QFile::exists(folder.filePath("new.csv")));
}

void DataFileWriterUnixTest::stopEndsTheWaitForAReader_data()
{
    QTest::addColumn<MakeTarget>("make");
    QTest::addColumn<bool>("requestFirst"); // false: the request comes during the wait

    const MakeTarget nobodyReads = [](const QString &folder, int *) {
        const QString fifo = folder + "/fifo";
        return ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 ? fifo : QString();
    };
    const MakeTarget readerStalls = [](const QString &folder, int *reader) {
        const QString fifo = folder + "/fifo";
        if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) == -1)
            return QString();
        *reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        return fifo;
    };
    const MakeTarget terminalStalls = [](const QString &, int *reader) {
        int slave = -1;
        char name[256] = {};
        if (::openpty(reader, &slave, name, nullptr, nullptr) == -1)
            return QString();
        ::fcntl(*reader, F_SETFL, O_NONBLOCK);
        termios raw = {};
        ::tcgetattr(slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(slave, TCSANOW, &raw);
        static int keepOpen = -1;
        if (keepOpen != -1)
            ::close(keepOpen);
        keepOpen = slave;
        return QString::fromLocal8Bit(name);
    };
    QTest::newRow("FIFO that nobody opens, request during the wait") << nobodyReads << false;
    QTest::newRow("FIFO that nobody opens, request before") << nobodyReads << true;
    QTest::newRow("FIFO whose reader does not read") << readerStalls << false;
    QTest::newRow("terminal whose reader does not read") << terminalStalls << false;
}

// A reader that never comes or never reads holds the write up until a request to stop ends
// it; whatever went out before is a beginning of the data.
void DataFileWriterUnixTest::stopEndsTheWaitForAReader()
{
    QFETCH(MakeTarget, make);
    QFETCH(bool, requestFirst);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    int reader = -1;
    const QString path = make(folder.path(), &reader);
    QVERIFY(!path.isEmpty());

    StopSignalWatcher watcher(StopSignalWatcher::Interrupt | StopSignalWatcher::Terminate |
                                  StopSignalWatcher::HangUp,
                              StopSignalWatcher::Repeat::EndsProcess);
    QVERIFY2(watcher.install(), qPrintable(watcher.errorString()));
    if (requestFirst)
        QCOMPARE(::raise(SIGTERM), 0);
    // Any thread may take the signal; the watcher's pipe tells the waiting one.
    std::thread sender([requestFirst] {
        if (!requestFirst) {
            QThread::msleep(100);
            ::kill(::getpid(), SIGTERM);
        }
    });
    // More than any pipe or terminal holds.
    QByteArray data;
    while (data.size() < 4 * 1024 * 1024)
        data += Download;
    QString errorString;
    const DataFileWriter::Result result =
        DataFileWriter::write(path, data, DataFileWriter::Existing::Replace, &errorString);
    sender.join();
    QCOMPARE(result, DataFileWriter::Result::Stopped);
    QCOMPARE(errorString, reason(EINTR));

    if (reader != -1) {
        QByteArray arrived;
        QByteArray chunk(65536, '\0');
        for (ssize_t count; (count = ::read(reader, chunk.data(), chunk.size())) > 0;)
            arrived += chunk.left(count);
        ::close(reader);
        QVERIFY(!arrived.isEmpty());
        QVERIFY(data.startsWith(arrived));
    }
}

QTEST_GUILESS_MAIN(DataFileWriterUnixTest)
#include "tst_datafilewriter_unix.moc"
