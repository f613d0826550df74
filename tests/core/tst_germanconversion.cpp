// SPDX-License-Identifier: GPL-3.0-or-later
#include "germanconversion.h"

#include <QTest>

class GermanConversionTest : public QObject
{
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
    void isCsvFileName_data();
    void isCsvFileName();
};

void GermanConversionTest::convert_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    // Each comma becomes a semicolon and each full stop becomes a comma; nothing else changes.
    QTest::newRow("decimal and separator")
        << QByteArray("1.5,2.25\r\n") << QByteArray("1,5;2,25\r\n");
    // Separators must become semicolons before decimal points become commas.
    QTest::newRow("no decimal comma turns into a separator")
        << QByteArray("0.1,0.2,0.3") << QByteArray("0,1;0,2;0,3");
    // The conversion works byte by byte and does not know numbers from text, so the full stops in
    // the date change as well.
    QTest::newRow("header and date change too") << QByteArray("Date,Voc\r\n12.05.2026,41.7\r\n")
                                                << QByteArray("Date;Voc\r\n12,05,2026;41,7\r\n");
    // The length is given to keep the embedded null; a semicolon already in the data stays, so
    // afterwards it cannot be told from a converted comma.
    QTest::newRow("other bytes untouched")
        << QByteArray("a\0b\xff\r\n;x", 9) << QByteArray("a\0b\xff\r\n;x", 9);
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void GermanConversionTest::convert()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(GermanConversion::convert(input), expected);
}

void GermanConversionTest::isCsvFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("csv");

    // Only the last suffix counts, without regard to case, and a full stop in a folder name does
    // not make a suffix.
    QTest::newRow("csv") << "/tmp/results.csv" << true;
    QTest::newRow("capitals") << "/tmp/RESULTS.CSV" << true;
    QTest::newRow("mixed case") << "/tmp/results.Csv" << true;
    QTest::newRow("txt") << "/tmp/results.txt" << false;
    QTest::newRow("csv then txt") << "/tmp/results.csv.txt" << false;
    QTest::newRow("no suffix") << "/tmp/results" << false;
    QTest::newRow("full stop in folder only") << "/tmp/data.csv/results" << false;
}

void GermanConversionTest::isCsvFileName()
{
    QFETCH(QString, path);
    QFETCH(bool, csv);
    QCOMPARE(GermanConversion::isCsvFileName(path), csv);
}

QTEST_APPLESS_MAIN(GermanConversionTest)
#include "tst_germanconversion.moc"
