// SPDX-License-Identifier: GPL-3.0-or-later
#include "columnmap.h"
#include "measurement.h"
#include "resulttable.h"

#include <QFile>
#include <QTest>

// Which column holds which quantity of a PV string test, found by the header names in English
// and German; the unit a header names; a field read as a measurement.
class ColumnMapTest : public QObject
{
    Q_OBJECT

private slots:
    void mapping_data();
    void mapping();
    void scale_data();
    void scale();
    void measurement_data();
    void measurement();
};

// The test's names of the quantities, in the enumeration's order.
static const char *const QuantityKeys[] = {"No",      "Date",  "Time", "Installation", "String",
                                           "Modules", "Voc",   "Isc",  "Riso+",        "Riso-",
                                           "Riso",    "Utest", "Rpe",  "Irr",          "Tcell"};
// Fails to compile when a quantity is added to or removed from the enumeration without changing
// this table.
static_assert(std::size(QuantityKeys) == QuantityCount);

// What each column of the table holds: a quantity's key, "verdict", or "-" for a column kept
// as it stands.
static QStringList describe(const ResultTable &table, const ColumnMap &map)
{
    QStringList keys;
    for (int column = 0; column < table.columnCount(); ++column) {
        QString key = QStringLiteral("-");
        // The verdict column is marked first, so a quantity mapped to the same column would
        // overwrite the mark.
        if (column == table.verdictColumn())
            key = QStringLiteral("verdict");
        for (int i = 0; i < QuantityCount; ++i) {
            // A quantity whose column equals no index in the table never names a column.
            if (map.column(Quantity(i)) == column)
                key = QLatin1String(QuantityKeys[i]);
        }
        keys.append(key);
    }
    return keys;
}

static QByteArray sample()
{
    QFile file(QStringLiteral(LUMADEX_SOURCE_DIR "/tools/testersim/sample-results.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the sample: %s", qPrintable(file.errorString()));
    return file.readAll();
}

void ColumnMapTest::mapping_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("empty");

    // The sample has fifteen columns that are all mapped, separate Riso+ and Riso- but no combined
    // Riso, and ends with the verdict.
    QTest::newRow("the simulator's sample")
        << sample() << QStringList{"No",      "Date", "Time", "Installation", "String",
                                   "Modules", "Voc",  "Isc",  "Riso+",        "Riso-",
                                   "Utest",   "Rpe",  "Irr",  "Tcell",        "verdict"}
        << false;
    // German names such as U0, Ik, U_Prüf and Ergebnis map to the same quantities as the English
    // ones, with semicolons and decimal commas in the data.
    QTest::newRow("German headers, German convention")
        << QByteArray("Nr.;Datum;Uhrzeit;Anlage;Strang;Module;U0 [V];Ik [A];R_ISO+ [MΩ];"
                      "R_ISO- [MΩ];U_Prüf [V];R_PE [Ω];E [W/m²];T_Modul [°C];Ergebnis\r\n"
                      "1;08.04.2024;09:29:25;HOF;WR1.S1;18;773,7;5,85;673,0;>999;1000;0,26;"
                      "533;37,1;i.O.\r\n"
                      "2;08.04.2024;09:30:56;HOF;WR1.S2;20;863,8;6,34;627,5;>999;1000;0,28;"
                      "577;37,2;n.i.O.\r\n")
        << QStringList{"No",      "Date", "Time", "Installation", "String",
                       "Modules", "Voc",  "Isc",  "Riso+",        "Riso-",
                       "Utest",   "Rpe",  "Irr",  "Tcell",        "verdict"}
        << false;
    QTest::newRow("German headers in Latin-1")
        << QByteArray("Anlage;Uoc;I_SC;Riso;U_Pr\xfc"
                      "f;Bewertung\r\nA;700;9;>999;1000;OK\r\nB;701;9;>999;1000;OK\r\n")
        << QStringList{"Installation", "Voc", "Isc", "Riso", "Utest", "verdict"} << false;
    QTest::newRow("case, spaces and units in brackets do not matter")
        << QByteArray(" VOC ( V ) ,i sc [mA],RISO (+) [kOhm],riso(-),U iso {V},t cell,rlow\n"
                      "700,9000,990,1,1000,30,0.2\n701,9000,990,1,1000,30,0.2\n")
        << QStringList{"Voc", "Isc", "Riso+", "Riso-", "Utest", "Tcell", "Rpe"} << false;
    QTest::newRow("units after a slash")
        << QByteArray("Voc/V,Isc/A,R_iso/MOhm,G/W/m2\n700,9,2,800\n701,9,2,800\n")
        << QStringList{"Voc", "Isc", "Riso", "Irr"} << false;
    QTest::newRow("unknown headers are kept as they stand")
        << QByteArray("Voc [V],Remark,Isc [A],Operator,Result\n"
                      "700,ok,9,AB,PASS\n701,,9,AB,FAIL\n")
        << QStringList{"Voc", "-", "Isc", "-", "verdict"} << false;
    // Uoc names Voc again; because the first column already holds Voc, Uoc's column stays
    // unmapped.
    QTest::newRow("a quantity named twice: the first column holds it")
        << QByteArray("Voc,Uoc,Isc\n700,701,9\n702,703,9\n") << QStringList{"Voc", "-", "Isc"}
        << false;
    QTest::newRow("a name inside a longer word is not the quantity")
        << QByteArray("Vocal,Isca,Strings,Elevation\n1,2,3,4\n5,6,7,8\n")
        << QStringList{"-", "-", "-", "-"} << true;
    QTest::newRow("nothing maps") << QByteArray("Alpha,Beta,Gamma\nx,y,z\nu,v,w\n")
                                  << QStringList{"-", "-", "-"} << true;
    // Numbers in the first row name nothing, yet the data still counts as a table.
    QTest::newRow("no header row")
        << QByteArray("700,9,2\n701,9,2\n") << QStringList{"-", "-", "-"} << true;
}

void ColumnMapTest::mapping()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, expected);
    QFETCH(bool, empty);

    // Each row's data must parse as a table, including the one without a header row.
    const ResultTable table = ResultTable::parse(data);
    QVERIFY(table.hasTable());
    const ColumnMap map = ColumnMap::of(table);
    QCOMPARE(describe(table, map), expected);
    QCOMPARE(map.isEmpty(), empty);
    QList<int> unmapped;
    // The expected unmapped list is the "-" columns only; the verdict column is not reported as
    // unmapped. In "unknown headers are kept as they stand" that gives {1, 3}, and for the sample
    // it gives an empty list.
    for (int column = 0; column < expected.size(); ++column) {
        if (expected.at(column) == QLatin1String("-"))
            unmapped.append(column);
    }
    QCOMPARE(map.unmapped(), unmapped);
}

void ColumnMapTest::scale_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<double>("scale");

    // The scale converts a value in the header's unit into the quantity's own unit: megaohms for
    // insulation, ohms for earth continuity, amperes and volts.
    QTest::newRow("insulation in megaohms") << "Riso+ [MOhm]" << 1.0;
    QTest::newRow("insulation in MΩ") << "Riso+ [MΩ]" << 1.0;
    QTest::newRow("insulation in kiloohms") << "Riso+ [kOhm]" << 0.001;
    QTest::newRow("insulation in gigaohms") << "Riso- [GΩ]" << 1000.0;
    QTest::newRow("insulation without a unit") << "Riso" << 1.0;
    // A missing or unknown unit leaves values as they are, with scale 1.
    QTest::newRow("insulation in an unknown unit") << "Riso [furlong]" << 1.0;
    QTest::newRow("earth continuity in milliohms") << "Rpe [mOhm]" << 0.001;
    QTest::newRow("earth continuity in ohms") << "Rpe [Ohm]" << 1.0;
    QTest::newRow("current in milliamperes") << "Isc [mA]" << 0.001;
    QTest::newRow("voltage in kilovolts") << "Voc [kV]" << 1000.0;
    QTest::newRow("voltage in volts, unit after a slash") << "Uoc/V" << 1.0;
    // Irradiance keeps scale 1 even though W/m2 is given as a unit.
    QTest::newRow("irradiance is never scaled") << "Irr [W/m2]" << 1.0;
    // The "(+)" is taken as the sign, not the unit, so [kOhm] still gives 0.001.
    QTest::newRow("a sign in brackets is no unit") << "Riso (+) [kOhm]" << 0.001;
}

void ColumnMapTest::scale()
{
    QFETCH(QString, header);
    QFETCH(double, scale);

    // Any starting value will do, since fromHeader must recognise the header; if it does not, the
    // QVERIFY fails.
    Quantity quantity = Quantity::RecordNumber;
    QVERIFY(Quantities::fromHeader(header, &quantity));
    // unitText picks the unit out of the header, and scale turns it into a factor for this
    // quantity.
    QCOMPARE(Quantities::scale(quantity, Quantities::unitText(header)), scale);
}

void ColumnMapTest::measurement_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("bound");
    QTest::addColumn<int>("decimals");

    // The bounds are stored in the data as ints and compared as ints in measurement.
    const int exact = int(Measurement::Bound::Exact);
    const int above = int(Measurement::Bound::Above);
    const int below = int(Measurement::Bound::Below);
    QTest::newRow("a plain number")
        << QByteArray("773.7") << false << 1.0 << true << true << 773.7 << exact << 1;
    // decimals counts the digits written after the separator, trailing zeros included: "0.20"
    // gives 2.
    QTest::newRow("trailing zeros are decimals too")
        << QByteArray("0.20") << false << 1.0 << true << true << 0.2 << exact << 2;
    QTest::newRow("decimal comma")
        << QByteArray("0,61") << true << 1.0 << true << true << 0.61 << exact << 2;
    // ">999" reads as 999 with an Above bound and no decimals.
    QTest::newRow("beyond the range")
        << QByteArray(">999") << false << 1.0 << true << true << 999.0 << above << 0;
    // These bytes are the UTF-8 "≥", followed by a space before the number.
    QTest::newRow("beyond the range, written as ≥")
        << QByteArray("\xe2\x89\xa5 2000") << false << 1.0 << true << true << 2000.0 << above << 0;
    // "<0.01" gives 0.01 with a Below bound and 2 decimals.
    QTest::newRow("below the range")
        << QByteArray("<0.01") << false << 1.0 << true << true << 0.01 << below << 2;
    QTest::newRow("negative") << QByteArray("-601.3") << false << 1.0 << true << true << -601.3
                              << exact << 1;
    // 650 times the scale 0.001 gives 0.65, and the three decimal places of a thousandth are added
    // to the 0 written: 0 + 3 = 3.
    QTest::newRow("kiloohms as megaohms")
        << QByteArray("650") << false << 0.001 << true << true << 0.65 << exact << 3;
    // A field of spaces is absent: not present, not numeric, value 0, an Exact bound and no
    // decimals.
    QTest::newRow("empty") << QByteArray("  ") << false << 1.0 << false << false << 0.0 << exact
                           << 0;
    // "---" counts as present but not numeric, which keeps it apart from an empty field.
    QTest::newRow("a dash is there but no number")
        << QByteArray("---") << false << 1.0 << true << false << 0.0 << exact << 0;
}

void ColumnMapTest::measurement()
{
    QFETCH(QByteArray, field);
    QFETCH(bool, decimalComma);
    QFETCH(double, scale);
    QFETCH(bool, present);
    QFETCH(bool, numeric);
    QFETCH(double, value);
    QFETCH(int, bound);
    QFETCH(int, decimals);

    const Measurement read = Measurement::read(field, decimalComma, scale);
    QCOMPARE(read.present, present);
    QCOMPARE(read.numeric, numeric);
    // QCOMPARE compares doubles with a fuzzy comparison, so 650 × 0.001 matches 0.65 even if the
    // binary results differ slightly.
    QCOMPARE(read.value, value);
    QCOMPARE(int(read.bound), bound);
    QCOMPARE(read.decimals, decimals);
}

QTEST_GUILESS_MAIN(ColumnMapTest)
#include "tst_columnmap.moc"
