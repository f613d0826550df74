// SPDX-License-Identifier: GPL-3.0-or-later
// What safe saving promises on every system. What only one system has (modes, FIFOs and
// terminals; files held open by other programs, device names) is tested in
// tst_datafilewriter_unix.cpp and tst_datafilewriter_win.cpp.
#include "datafilewriter.h"
#include "filecontent.h"
#include "fileerrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using FileContent::readAll;
using FileContent::writeRaw;

// Expected error strings come from DataFileWriter's own wording of a system error number, so rows
// compare equal whatever the platform calls each error.
QString reason(int errorNumber)
{
    return DataFileWriter::systemErrorText(errorNumber);
}

enum class Kind { Absent, File, Folder };

// Describes what is at path after a write, so a row can check that a failed write left a folder as
// a folder or created nothing at all.
Kind kindOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Kind::Absent;
    return info.isDir() ? Kind::Folder : Kind::File;
}

// Builds the target of one row in folder and returns its path.
using MakeTarget = std::function<QString(const QString &folder)>;

// The two contents differ, so a test can tell whether the earlier file survived or the new data
// replaced it.
const QByteArray Previous("previous, complete\r\n");
const QByteArray Download("No,Voc\r\n1,773.7\r\n");

} // namespace

// QTest columns and QFETCH need these custom types registered with the meta-type system.
Q_DECLARE_METATYPE(MakeTarget)
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(DataFileWriter::Existing)
Q_DECLARE_METATYPE(DataFileWriter::Result)

class DataFileWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void writesBytesUnchanged();
    void replacesExistingFile();
    void failsForMissingFolder();
    void targets_data();
    void targets();
    void canWrite_data();
    void canWrite();
    void makeFolder();
    void longPath();

private:
    // Shared by the first three tests; each one uses its own file name, so they do not disturb
    // each other.
    QTemporaryDir dir;
};

void DataFileWriterTest::writesBytesUnchanged()
{
    // The explicit length of 24 keeps the embedded NUL and the bytes 0x80 and 0xff in the data, so
    // the comparison shows that write stores raw bytes with no text or line-ending conversion.
    const QByteArray data("String,Voc\r\nA1,41.7\r\n\0\x80\xff", 24);
    const QString path = dir.filePath("exact.txt");
    QString error;
    QVERIFY2(DataFileWriter::write(path, data, &error), qPrintable(error));
    QCOMPARE(readAll(path), data);
}

void DataFileWriterTest::replacesExistingFile()
{
    const QString path = dir.filePath("replace.csv");
    // The old contents are longer than the new ones, so an in-place overwrite that did not
    // truncate the file would leave a tail that the comparison catches.
    QVERIFY(writeRaw(path, "old contents that are longer than the new ones"));
    QVERIFY(DataFileWriter::write(path, "new"));
    QCOMPARE(readAll(path), QByteArray("new"));
}

void DataFileWriterTest::failsForMissingFolder()
{
    // Two folder levels are missing, so the write fails only if it does not create folders on its
    // own.
    const QString path = dir.filePath("no/such/folder/data.csv");
    QString error;
    QVERIFY(!DataFileWriter::write(path, "data", &error));
    QVERIFY(!error.isEmpty());
    // A failed write must not leave a file at the target.
    QVERIFY(!QFile::exists(path));
}

void DataFileWriterTest::targets_data()
{
    QTest::addColumn<MakeTarget>("make");
    QTest::addColumn<DataFileWriter::Existing>("existing");
    QTest::addColumn<DataFileWriter::Result>("result");
    QTest::addColumn<QByteArray>("contents"); // of the target afterwards
    QTest::addColumn<QString>("error");
    QTest::addColumn<Kind>("kind"); // of the target afterwards

    using E = DataFileWriter::Existing;
    using R = DataFileWriter::Result;
    const MakeTarget newName = [](const QString &folder) { return folder + "/new.csv"; };
    // Returns an empty path when the earlier file cannot be written; targets then fails on its
    // empty-path check.
    const MakeTarget existing = [](const QString &folder) {
        const QString path = folder + "/results.csv";
        return writeRaw(path, Previous) ? path : QString();
    };

    QTest::newRow("new name") << newName << E::Replace << R::Written << Download << QString()
                              << Kind::File;
    QTest::newRow("new name, partial")
        << newName << E::Keep << R::Written << Download << QString() << Kind::File;
    QTest::newRow("existing file replaced")
        << existing << E::Replace << R::Written << Download << QString() << Kind::File;
    // With Keep, an existing file stays as it was: the result is LeftExisting and the contents
    // remain Previous.
    QTest::newRow("existing file never replaced by a partial")
        << existing << E::Keep << R::LeftExisting << Previous << QString() << Kind::File;
    QTest::newRow("folder") << MakeTarget([](const QString &folder) { return folder; })
                            << E::Replace << R::Failed << QByteArray()
                            << reason(FileErrors::isFolder()) << Kind::Folder;
    QTest::newRow("folder, partial")
        << MakeTarget([](const QString &folder) { return folder; }) << E::Keep << R::Failed
        << QByteArray() << reason(FileErrors::isFolder()) << Kind::Folder;
    QTest::newRow("missing folder")
        << MakeTarget([](const QString &folder) { return folder + "/no/results.csv"; })
        << E::Replace << R::Failed << QByteArray() << reason(FileErrors::notFound())
        << Kind::Absent;
    // An empty name is reported as not found rather than being resolved against some folder.
    QTest::newRow("empty name") << MakeTarget([](const QString &) { return QString(); })
                                << E::Replace << R::Failed << QByteArray()
                                << reason(FileErrors::notFound()) << Kind::Absent;
}

void DataFileWriterTest::targets()
{
    QFETCH(MakeTarget, make);
    QFETCH(DataFileWriter::Existing, existing);
    QFETCH(DataFileWriter::Result, result);
    QFETCH(QByteArray, contents);
    QFETCH(QString, error);
    QFETCH(Kind, kind);

    // Each row gets a fresh folder, so the leftover check below sees only what this row made.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = make(folder.path());
    // Only the empty-name row may produce an empty path; for any other row, an empty path means
    // the setup failed.
    QVERIFY(!path.isEmpty() || QTest::currentDataTag() == QByteArray("empty name"));

    QString errorString;
    QCOMPARE(DataFileWriter::write(path, Download, existing, &errorString), result);
    QCOMPARE(errorString, error);
    // Failing rows expect empty contents, so for them the target's contents are not read.
    if (!contents.isEmpty())
        QCOMPARE(readAll(path), contents);
    if (!path.isEmpty())
        QCOMPARE(kindOf(path), kind);
    // Nothing is left behind but the target.
    const QStringList left = QDir(folder.path()).entryList(QDir::Hidden | QDir::Files);
    // Any file whose name starts with a dot counts as left behind by the write, such as a
    // temporary beside the target.
    for (const QString &name : left)
        QVERIFY2(!name.startsWith('.'), qPrintable(name));
}

void DataFileWriterTest::canWrite_data()
{
    QTest::addColumn<QString>("relativePath"); // below the test's folder
    QTest::addColumn<QString>("error");        // empty: can be written

    QTest::newRow("new name") << "new.csv" << QString();
    QTest::newRow("existing file") << "file.csv" << QString();
    QTest::newRow("folder") << "." << reason(FileErrors::isFolder());
    QTest::newRow("missing folder") << "missing/new.csv" << reason(FileErrors::notFound());
    QTest::newRow("below a file") << "file.csv/new.csv" << reason(FileErrors::notFolder());
    QTest::newRow("empty name") << "" << reason(FileErrors::notFound());
}

void DataFileWriterTest::canWrite()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, error);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // file.csv serves as the existing-file row and also as the non-folder parent in the
    // below-a-file row.
    QVERIFY(writeRaw(folder.filePath("file.csv"), Previous));

    // An empty path stays empty; joining it to the folder would yield the folder's own path and
    // test the folder row instead.
    const QString path = relativePath.isEmpty() ? relativePath : folder.filePath(relativePath);
    QString errorString;
    QCOMPARE(DataFileWriter::canWrite(path, &errorString), error.isEmpty());
    QCOMPARE(errorString, error);
    // Checking creates nothing and changes nothing.
    QVERIFY(!QFile::exists(folder.filePath("new.csv")));
    QCOMPARE(readAll(folder.filePath("file.csv")), Previous);
}

void DataFileWriterTest::makeFolder()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString error;
    // Three missing levels are created in one call, and the second call on the same path must
    // still succeed.
    QVERIFY2(DataFileWriter::makeFolder(folder.filePath("a/b/c"), &error), qPrintable(error));
    QVERIFY(QFileInfo(folder.filePath("a/b/c")).isDir());
    QVERIFY(DataFileWriter::makeFolder(folder.filePath("a/b/c"), &error));
    QVERIFY(writeRaw(folder.filePath("file"), Previous));
    // A file standing where a folder is needed gives notFolder, both when it is a parent and when
    // it is the folder itself.
    QVERIFY(!DataFileWriter::makeFolder(folder.filePath("file/d"), &error));
    QCOMPARE(error, reason(FileErrors::notFolder()));
    QVERIFY(!DataFileWriter::makeFolder(folder.filePath("file"), &error));
    QCOMPARE(error, reason(FileErrors::notFolder()));
}

// Deeper than the plain calls of some systems reach (260 characters on Windows).
void DataFileWriterTest::longPath()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Segments are appended until the path is at least 400 characters long, well past the 260
    // limit named above.
    QString deep = folder.path();
    while (deep.size() < 400)
        deep += "/a-folder-of-forty-characters-in-length";
    const QString path = deep + "/results.csv";

    QString error;
    QVERIFY2(DataFileWriter::makeFolder(deep, &error), qPrintable(error));
    QVERIFY2(DataFileWriter::canWrite(path, &error), qPrintable(error));
    QVERIFY2(DataFileWriter::write(path, Previous, &error), qPrintable(error));
    // Checks writability again now that the file exists, before it is replaced.
    QVERIFY2(DataFileWriter::canWrite(path, &error), qPrintable(error));
    QVERIFY2(DataFileWriter::write(path, Download, &error), qPrintable(error));
    QCOMPARE(readAll(path), Download);
    // Keep with an existing file leaves it in place even at this depth.
    QCOMPARE(DataFileWriter::write(path, Previous, DataFileWriter::Existing::Keep, &error),
             DataFileWriter::Result::LeftExisting);
    // Exactly one file remains, so no temporary is left beside the target in the deep folder.
    QCOMPARE(QDir(deep).entryList(QDir::Hidden | QDir::Files), QStringList{"results.csv"});
}

// The tests create no QApplication, so the appless entry point is enough.
QTEST_APPLESS_MAIN(DataFileWriterTest)
#include "tst_datafilewriter.moc"
