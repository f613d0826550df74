// SPDX-License-Identifier: GPL-3.0-or-later
#include "downloadstore.h"

#include "datafilewriter.h"
#include "fileerrors.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// A file that cannot be opened reads as a marker, not as empty, so it cannot match expected
// contents, even empty ones.
static QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

class DownloadStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void fileName_data();
    void fileName();
    void keepsBytesUnchangedUnderNewNames();
    void recentNewestFirst();
    void standardFolderIsPerUser();
    void failureSaysWhy();
    void readFileName_data();
    void readFileName();
    void keptSomewhere_data();
    void keptSomewhere();
};

void DownloadStoreTest::fileName_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("expected");

    // In every row below, the time is written as year-month-day_hour-minute-second with zero
    // padding, then an underscore, the plain port name and ".txt".
    const QDateTime when(QDate(2026, 12, 12), QTime(14, 3, 22));
    QTest::newRow("port name") << when << "ttyUSB0"
                               << "2026-12-12_14-03-22_ttyUSB0.txt";
    // Only the device's own name is kept; for "/dev/pts/3" the last two parts are joined with a
    // dash, giving "pts-3".
    QTest::newRow("device path") << when << "/dev/ttyACM1"
                                 << "2026-12-12_14-03-22_ttyACM1.txt";
    QTest::newRow("pseudo-terminal") << when << "/dev/pts/3"
                                     << "2026-12-12_14-03-22_pts-3.txt";
    QTest::newRow("Windows port") << when << "COM3"
                                  << "2026-12-12_14-03-22_COM3.txt";
    QTest::newRow("Windows device namespace") << when << "\\\\.\\COM10"
                                              << "2026-12-12_14-03-22_COM10.txt";
    // The space and the colon become dashes and the folder is dropped: "/tmp/my tester:1" gives
    // "my-tester-1".
    QTest::newRow("odd characters made plain") << when << "/tmp/my tester:1"
                                               << "2026-12-12_14-03-22_my-tester-1.txt";
    // An empty port is written as "port"; the one-digit date and time parts show the zero padding,
    // 2027-01-02_03-04-05.
    QTest::newRow("no port") << QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5)) << ""
                             << "2027-01-02_03-04-05_port.txt";
}

void DownloadStoreTest::fileName()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, port);
    QFETCH(QString, expected);

    QCOMPARE(DownloadStore::fileName(when, port), expected);
}

void DownloadStoreTest::keepsBytesUnchangedUnderNewNames()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // The store's folder is made when the first download is kept.
    const DownloadStore store(home.filePath("data/downloads"));
    const QDateTime when(QDate(2026, 12, 12), QTime(14, 3, 22));
    // The length is given so the bytes after the embedded null are kept; the null, \x80 and \xff
    // check that the bytes are stored without change.
    const QByteArray first("1.5,230\r\n\0\x80\xff", 12);

    QString error;
    const QString kept = store.keep(first, "/dev/ttyUSB0", when, &error);
    QVERIFY2(!kept.isEmpty(), qPrintable(error));
    QCOMPARE(kept, home.filePath("data/downloads/2026-12-12_14-03-22_ttyUSB0.txt"));
    QCOMPARE(readAll(kept), first);

    // A second download within the same second keeps the first one.
    const QString second = store.keep("second", "ttyUSB0", when, &error);
    // On a clash, _2 goes before ".txt", and the earlier file is left as it was.
    QCOMPARE(second, home.filePath("data/downloads/2026-12-12_14-03-22_ttyUSB0_2.txt"));
    QCOMPARE(readAll(second), QByteArray("second"));
    QCOMPARE(readAll(kept), first);
    // Hidden files are counted too, so exactly two files means nothing else is left in the folder.
    QCOMPARE(QDir(store.folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void DownloadStoreTest::recentNewestFirst()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const DownloadStore store(home.path());
    // The four downloads run from 23:59:58 to 00:00:01, so the last two fall in the next year and
    // the order must hold across the change of year.
    const QDateTime start(QDate(2026, 12, 31), QTime(23, 59, 58));
    QStringList kept;
    for (int i = 0; i < 4; ++i)
        kept.prepend(store.keep(QByteArray::number(i), "ttyUSB0", start.addSecs(i)));
    // recent(n) gives at most n paths: with 10 all four come back, with 2 the two newest.
    QCOMPARE(store.recent(10), kept);
    QCOMPARE(store.recent(2), kept.mid(0, 2));
    // A folder that does not exist gives an empty list, not an error.
    QCOMPARE(DownloadStore(home.filePath("none")).recent(5), QStringList());
}

void DownloadStoreTest::standardFolderIsPerUser()
{
    // The test's own XDG_DATA_HOME stands for the user's.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QVERIFY(!data.isEmpty());
    // The store's folder is a fixed path under the generic data location, so each user gets their
    // own.
    QCOMPARE(DownloadStore::standardFolder(), data + "/Varnholt/Varnholt Raduz Quillon/downloads");
    QCOMPARE(DownloadStore().folder(), DownloadStore::standardFolder());
}

void DownloadStoreTest::failureSaysWhy()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // A plain file stands where a folder is needed, so making "taken/downloads" fails.
    QFile file(home.filePath("taken"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    QCOMPARE(DownloadStore(home.filePath("taken/downloads"))
                 .keep("data", "ttyUSB0", QDateTime::currentDateTime(), &error),
             QString());
    // keep() gives an empty path, and the error is the system's text for the not-a-folder code.
    QCOMPARE(error, DataFileWriter::systemErrorText(FileErrors::notFolder()));
}

void DownloadStoreTest::readFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("port");

    const QDateTime when(QDate(2026, 12, 12), QTime(14, 3, 22));
    QTest::newRow("port name") << "2026-12-12_14-03-22_ttyUSB0.txt" << true << when << "ttyUSB0";
    // The trailing _2 is the clash counter and is dropped; the dash in "pts-3" stays in the port.
    QTest::newRow("second within the second")
        << "2026-12-12_14-03-22_pts-3_2.txt" << true << when << "pts-3";
    QTest::newRow("not a number after the port")
        << "2026-12-12_14-03-22_ttyUSB0_x.txt" << false << QDateTime() << "";
    QTest::newRow("no port") << "2026-12-12_14-03-22.txt" << false << QDateTime() << "";
    QTest::newRow("no time") << "results_ttyUSB0_1.txt" << false << QDateTime() << "";
    QTest::newRow("other suffix") << "2026-12-12_14-03-22_ttyUSB0.csv" << false << QDateTime()
                                  << "";
    // Month 13 and day 40 make the date invalid, so the name is rejected even though its shape is
    // right.
    QTest::newRow("impossible date")
        << "2026-13-40_14-03-22_COM3.txt" << false << QDateTime() << "";
}

void DownloadStoreTest::readFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, read);
    QFETCH(QDateTime, when);
    QFETCH(QString, port);

    QDateTime readWhen;
    QString readPort;
    // The outputs are compared only when the name was read; the rejected rows leave their when and
    // port columns unused.
    QCOMPARE(DownloadStore::readFileName(name, &readWhen, &readPort), read);
    if (!read)
        return;
    QCOMPARE(readWhen, when);
    QCOMPARE(readPort, port);
    // What fileName() makes, it reads back.
    QVERIFY(DownloadStore::readFileName(DownloadStore::fileName(when, port), &readWhen, &readPort));
    QCOMPARE(readWhen, when);
}

void DownloadStoreTest::keptSomewhere_data()
{
    // Folders as "ok" (a folder that takes files) or "file" (a path below a plain file, which
    // not even the superuser can write to): the store first, then the others in order.
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<int>("takenBy"); // 0 the store, 1 and up the others, -1 none

    QTest::newRow("the store takes it") << QStringList{"ok", "ok", "ok"} << 0;
    QTest::newRow("the store fails, beside the output") << QStringList{"file", "ok", "ok"} << 1;
    // The empty entry stands for no output folder and is passed over, so the third folder takes
    // the file.
    QTest::newRow("no output's folder, the temporary folder") << QStringList{"file", "", "ok"} << 2;
    QTest::newRow("the store and the output's folder fail")
        << QStringList{"file", "file", "ok"} << 2;
    QTest::newRow("nothing takes it") << QStringList{"file", "file", "file"} << -1;
}

void DownloadStoreTest::keptSomewhere()
{
    QFETCH(QStringList, folders);
    QFETCH(int, takenBy);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    // This file makes each "plain-file/folderN" impossible to create, whoever runs the test.
    QFile file(home.filePath("plain-file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList paths;
    for (int i = 0; i < folders.size(); ++i) {
        const QString &kind = folders.at(i);
        // The index in each folder name keeps the paths distinct.
        paths << (kind == "ok"     ? home.filePath(QString("folder%1").arg(i))
                  : kind == "file" ? home.filePath(QString("plain-file/folder%1").arg(i))
                                   : QString());
    }

    // The length is given so the bytes after the embedded null are kept and compared.
    const QByteArray data("A1,41.7\r\n\0\xff", 12);
    const QDateTime when(QDate(2026, 12, 12), QTime(14, 3, 22));
    // The first path is the store; the rest are the fallbacks, tried in order.
    const DownloadStore::Kept kept =
        DownloadStore(paths.first()).keepSomewhere(data, "/dev/ttyUSB0", when, paths.mid(1));

    QCOMPARE(kept.inStore, takenBy == 0);
    // The store's error is kept even when a fallback took the file, so it is empty only when the
    // store itself took it.
    QCOMPARE(kept.storeError.isEmpty(), takenBy == 0);
    if (takenBy < 0) {
        QCOMPARE(kept.path, QString());
        return;
    }
    // Outside the store, the file gets a fixed prefix before the same time-and-port name.
    const QString name = takenBy == 0 ? QString("2026-12-12_14-03-22_ttyUSB0.txt")
                                      : QString("raduz-lumadex-download_2026-12-12_14-03-22_"
                                                "ttyUSB0.txt");
    QCOMPARE(kept.path, QDir(paths.at(takenBy)).filePath(name));
    QCOMPARE(readAll(kept.path), data);
}

QTEST_GUILESS_MAIN(DownloadStoreTest)
#include "tst_downloadstore.moc"
