#include "datafilewriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool writeRaw(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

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

} // namespace

class DataFileWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void writesBytesUnchanged();
    void replacesExistingFile();
    void failsForMissingFolder();
    void shortWriteKeepsExistingFile();

private:
    QTemporaryDir dir;
};

void DataFileWriterTest::writesBytesUnchanged()
{
    const QByteArray data("String,Voc\r\nA1,41.7\r\n\0\x80\xff", 24);
    const QString path = dir.filePath("exact.txt");
    QString error;
    QVERIFY2(DataFileWriter::write(path, data, &error), qPrintable(error));
    QCOMPARE(readAll(path), data);
}

void DataFileWriterTest::replacesExistingFile()
{
    const QString path = dir.filePath("replace.csv");
    QVERIFY(writeRaw(path, "old contents that are longer than the new ones"));
    QVERIFY(DataFileWriter::write(path, "new"));
    QCOMPARE(readAll(path), QByteArray("new"));
}

void DataFileWriterTest::failsForMissingFolder()
{
    const QString path = dir.filePath("no/such/folder/data.csv");
    QString error;
    QVERIFY(!DataFileWriter::write(path, "data", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void DataFileWriterTest::shortWriteKeepsExistingFile()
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
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(path), previous);
    // No temporary file is left beside the target.
    QCOMPARE(QDir(dir.path()).entryList({"full-disk*"}, QDir::Files), QStringList{"full-disk.csv"});
}

QTEST_APPLESS_MAIN(DataFileWriterTest)
#include "tst_datafilewriter.moc"
