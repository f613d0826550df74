// SPDX-License-Identifier: GPL-3.0-or-later
#include "checklimits.h"
#include "recordchecks.h"
#include "testreport.h"

#include <QTest>

// The report's own checks beside the tester's verdict: each rule at, just below and just above
// its limit, readings beyond the range, reversed strings, missing values, and how a record
// comes out of them.
class RecordChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void insulationTable_data();
    void insulationTable();
    void median_data();
    void median();
    void lastRecord_data();
    void lastRecord();
    void tally();
};

// Short names for finding kinds and statuses let rows list their expectations as plain strings;
// the trailing return is reached only for a value outside the enum.
static QString kindName(Finding::Kind kind)
{
    switch (kind) {
    case Finding::Kind::TesterFailed:
        return QStringLiteral("tester");
    case Finding::Kind::Missing:
        return QStringLiteral("missing");
    case Finding::Kind::InsulationLow:
        return QStringLiteral("insulation");
    case Finding::Kind::VocDeviation:
        return QStringLiteral("voc");
    case Finding::Kind::ReversedPolarity:
        return QStringLiteral("reversed");
    }
    return QString();
}

static QString statusName(TestReport::Status status)
{
    switch (status) {
    case TestReport::Status::Passed:
        return QStringLiteral("passed");
    case TestReport::Status::Failed:
        return QStringLiteral("failed");
    case TestReport::Status::ToCheck:
        return QStringLiteral("to check");
    case TestReport::Status::Incomplete:
        return QStringLiteral("incomplete");
    case TestReport::Status::Unjudged:
        return QStringLiteral("unjudged");
    }
    return QString();
}

// A table of lines joined with CR LF, as the tester sends them.
static QByteArray table(const QList<QByteArray> &lines)
{
    QByteArray data;
    for (const QByteArray &line : lines)
        data += line + "\r\n";
    return data;
}

void RecordChecksTest::insulationTable_data()
{
    QTest::addColumn<double>("testVoltage");
    QTest::addColumn<double>("minimum");

    // The minimum in MOhm comes from the highest table row not above the test voltage: 499 V uses
    // the 250 V row's 0.5, 501 V the 500 V row's 1.0, and voltages below the table use its first
    // row.
    QTest::newRow("250 V") << 250.0 << 0.5;
    QTest::newRow("just below 500 V: the 250 V row") << 499.0 << 0.5;
    QTest::newRow("500 V") << 500.0 << 1.0;
    QTest::newRow("just above 500 V: the 500 V row") << 501.0 << 1.0;
    QTest::newRow("1000 V") << 1000.0 << 1.0;
    QTest::newRow("below the table: its first row") << 100.0 << 0.5;
}

void RecordChecksTest::insulationTable()
{
    QFETCH(double, testVoltage);
    QFETCH(double, minimum);
    QCOMPARE(CheckLimits::tableMinimum(testVoltage), minimum);
}

void RecordChecksTest::median_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("median");

    // No values give 0; an odd count takes the middle after sorting (40, 41, 43 gives 41), an even
    // count averages the middle two (40, 41, 42, 46 gives 41.5).
    QTest::newRow("none") << QList<double>{} << 0.0;
    QTest::newRow("one") << QList<double>{42.0} << 42.0;
    QTest::newRow("odd count, unsorted") << QList<double>{43.0, 40.0, 41.0} << 41.0;
    QTest::newRow("even count: the mean of the middle two")
        << QList<double>{46.0, 40.0, 42.0, 41.0} << 41.5;
}

void RecordChecksTest::median()
{
    QFETCH(QList<double>, values);
    QFETCH(double, median);
    QCOMPARE(RecordChecks::median(values), median);
}

void RecordChecksTest::lastRecord_data()
{
    QTest::addColumn<QByteArray>("data");
    // tolerance and insulationMinimum become the build's CheckLimits; with a minimum of 0 the
    // table value for the voltage applies, while the set-minimum rows show a nonzero minimum
    // replacing it.
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<double>("insulationMinimum");
    QTest::addColumn<QString>("status");
    // Each finding as kind(quantity key) or kind; in the record's order.
    QTest::addColumn<QStringList>("findings");
    // The finding's limit (minimum or median) and test voltage, where they matter.
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("testVoltage");

    // The default tolerance, which the plus and minus 5 percent rows below assume.
    const double tol = CheckLimits::DefaultVocTolerancePercent;
    const QByteArray insulationHeader("String,Voc,Isc,Riso+,Riso-,Utest,Result");
    // S1 always passes; only S2's Riso+, Riso- and test voltage vary, and S2, being last, is the
    // record checked.
    const auto insulation = [&](const QByteArray &testVoltage, const QByteArray &plus,
                                const QByteArray &minus = ">999") {
        return table({insulationHeader, "S1,700,9,>999,>999,1000,PASS",
                      "S2,700,9," + plus + "," + minus + "," + testVoltage + ",PASS"});
    };

    // Insulation against the minimum for the test voltage.
    QTest::newRow("1000 V: at the minimum")
        << insulation("1000", "1.00") << tol << 0.0 << "passed" << QStringList{} << 0.0 << 0.0;
    // 0.99 MOhm at 1000 V is under the 1.0 minimum, while exactly 1.00 passes, so only readings
    // strictly below fail; the finding carries limit 1.0 and test voltage 1000.
    QTest::newRow("1000 V: just below the minimum")
        << insulation("1000", "0.99") << tol << 0.0 << "to check"
        << QStringList{"insulation(Riso+)"} << 1.0 << 1000.0;
    QTest::newRow("1000 V: just above the minimum")
        << insulation("1000", "1.01") << tol << 0.0 << "passed" << QStringList{} << 0.0 << 0.0;
    QTest::newRow("500 V: at the minimum")
        << insulation("500", "1.0") << tol << 0.0 << "passed" << QStringList{} << 0.0 << 0.0;
    QTest::newRow("500 V: just below the minimum")
        << insulation("500", "0.99") << tol << 0.0 << "to check" << QStringList{"insulation(Riso+)"}
        << 1.0 << 500.0;
    QTest::newRow("250 V: at the minimum")
        << insulation("250", "0.50") << tol << 0.0 << "passed" << QStringList{} << 0.0 << 0.0;
    QTest::newRow("250 V: just below the minimum")
        << insulation("250", "0.49") << tol << 0.0 << "to check" << QStringList{"insulation(Riso+)"}
        << 0.5 << 250.0;
    QTest::newRow("250 V: just above the minimum")
        << insulation("250", "0.51") << tol << 0.0 << "passed" << QStringList{} << 0.0 << 0.0;
    QTest::newRow("minus to earth low")
        << insulation("1000", ">999", "0.61") << tol << 0.0 << "to check"
        << QStringList{"insulation(Riso-)"} << 1.0 << 1000.0;
    QTest::newRow("both poles low")
        << insulation("1000", "0.3", "0.61") << tol << 0.0 << "to check"
        << QStringList{"insulation(Riso+)", "insulation(Riso-)"} << 1.0 << 1000.0;
    // >999 is taken as above any minimum.
    QTest::newRow(">999 passes") << insulation("1000", ">999", ">999") << tol << 0.0 << "passed"
                                 << QStringList{} << 0.0 << 0.0;
    // <0.5 is taken as below 0.5, so it fails the 250 V minimum of 0.5 that a plain 0.50 meets.
    QTest::newRow("<0.5 at 250 V is below the minimum")
        << insulation("250", "<0.5") << tol << 0.0 << "to check" << QStringList{"insulation(Riso+)"}
        << 0.5 << 250.0;
    QTest::newRow("set minimum: just below")
        << insulation("1000", "1.99") << tol << 2.0 << "to check"
        << QStringList{"insulation(Riso+)"} << 2.0 << 1000.0;
    QTest::newRow("set minimum: at it")
        << insulation("1000", "2.00") << tol << 2.0 << "passed" << QStringList{} << 0.0 << 0.0;
    // The kOhm unit in the header is converted: 990 kOhm is 0.99 MOhm, under 1.0 at 1000 V, while
    // S1's 5000 kOhm passes.
    QTest::newRow("kiloohms in the header")
        << table({"String,Voc,Isc,Riso [kOhm],Utest", "S1,700,9,5000,1000", "S2,700,9,990,1000"})
        << tol << 0.0 << "to check" << QStringList{"insulation(Riso)"} << 1.0 << 1000.0;

    // Without a test voltage, the row that Voc × 1.25 falls into.
    const auto untested = [](const QByteArray &voc, const QByteArray &riso) {
        return table({"String,Voc,Isc,Riso", "S1," + voc + ",9," + riso});
    };
    // 95.9 × 1.25 = 119.875 V, under 120, selects the 250 V row, so 0.5 passes; with no Result
    // column and no finding the record is unjudged.
    QTest::newRow("no test voltage: system just below 120 V, 250 V row")
        << untested("95.9", "0.5") << tol << 0.0 << "unjudged" << QStringList{} << 0.0 << 0.0;
    // 96 × 1.25 = 120 exactly already selects the 500 V row, and 400 × 1.25 = 500 still does;
    // 400.1 × 1.25 = 500.125 moves to the 1000 V row.
    QTest::newRow("no test voltage: system at 120 V, 500 V row")
        << untested("96", "0.99") << tol << 0.0 << "to check" << QStringList{"insulation(Riso)"}
        << 1.0 << 500.0;
    QTest::newRow("no test voltage: system at 500 V, 500 V row")
        << untested("400", "0.99") << tol << 0.0 << "to check" << QStringList{"insulation(Riso)"}
        << 1.0 << 500.0;
    QTest::newRow("no test voltage: system just above 500 V, 1000 V row")
        << untested("400.1", "0.99") << tol << 0.0 << "to check" << QStringList{"insulation(Riso)"}
        << 1.0 << 1000.0;
    // The magnitude 95.9 gives the 250 V row, so 0.5 passes insulation and only the reversal is
    // found.
    QTest::newRow("no test voltage, reversed string: its magnitude")
        << untested("-95.9", "0.5") << tol << 0.0 << "to check" << QStringList{"reversed"} << 0.0
        << 0.0;
    // With neither column the strictest minimum, 1.0, applies, and the finding's test voltage
    // stays 0.
    QTest::newRow("neither test voltage nor Voc: the strictest minimum")
        << table({"String,Isc,Riso", "S1,9,0.9"}) << tol << 0.0 << "to check"
        << QStringList{"insulation(Riso)"} << 1.0 << 0.0;

    // Open-circuit voltage per module against the installation's median (40 V here).
    const auto strings = [](const QByteArray &modules, const QByteArray &voc) {
        // S1 and S2 give 400 / 10 = 40 V per module, the median that S3 is compared against.
        return table({"Installation,String,Modules,Voc,Result", "A,S1,10,400,PASS",
                      "A,S2,10,400,PASS", "A,S3," + modules + "," + voc + ",PASS"});
    };
    // 420 / 10 = 42 V is exactly 5 percent above 40 and still passes.
    QTest::newRow("Voc per module at +5 %")
        << strings("10", "420") << tol << 0.0 << "passed" << QStringList{} << 0.0 << 0.0;
    // The median is 30.2 V and 317.1 / 10 = 31.71 V sits on the 5 percent bound on paper; the row
    // expects the bound to pass after floating-point rounding.
    QTest::newRow("Voc per module at +5 %, where the division rounds up")
        << table({"Installation,String,Modules,Voc,Result", "A,S1,10,302,PASS", "A,S2,10,302,PASS",
                  "A,S3,10,317.1,PASS"})
        << tol << 0.0 << "passed" << QStringList{} << 0.0 << 0.0;
    QTest::newRow("Voc per module just above +5 %")
        << strings("10", "420.1") << tol << 0.0 << "to check" << QStringList{"voc"} << 40.0 << 0.0;
    QTest::newRow("Voc per module just inside +5 %")
        << strings("10", "419.9") << tol << 0.0 << "passed" << QStringList{} << 0.0 << 0.0;
    QTest::newRow("Voc per module at -5 %")
        << strings("10", "380") << tol << 0.0 << "passed" << QStringList{} << 0.0 << 0.0;
    // 379.9 / 10 = 37.99 V is just under 38, the 5 percent lower bound.
    QTest::newRow("Voc per module just below -5 %")
        << strings("10", "379.9") << tol << 0.0 << "to check" << QStringList{"voc"} << 40.0 << 0.0;
    // 360 / 10 = 36 V per module is 10 percent low.
    QTest::newRow("a missing module")
        << strings("10", "360") << tol << 0.0 << "to check" << QStringList{"voc"} << 40.0 << 0.0;
    // 400 / 11 ≈ 36.4 V per module is over 9 percent low, so a wrong module count also shows as a
    // deviation.
    QTest::newRow("a wrong module count")
        << strings("11", "400") << tol << 0.0 << "to check" << QStringList{"voc"} << 40.0 << 0.0;
    QTest::newRow("set tolerance 10 %: at it")
        << strings("10", "440") << 10.0 << 0.0 << "passed" << QStringList{} << 0.0 << 0.0;
    QTest::newRow("set tolerance 10 %: just above it")
        << strings("10", "440.1") << 10.0 << 0.0 << "to check" << QStringList{"voc"} << 40.0 << 0.0;
    // Per-module voltages 40, 41, 42 and 46 have the median 41.5; 46 is about 10.8 percent above
    // it.
    QTest::newRow("median of an even count")
        << table({"Installation,Modules,Voc", "A,10,400", "A,10,410", "A,10,420", "A,10,460"})
        << tol << 0.0 << "to check" << QStringList{"voc"} << 41.5 << 0.0;
    // Each installation's strings are compared only with their own median, so 40 V in A and 44 V
    // in B both pass; with no Result column the status is unjudged.
    QTest::newRow("each installation has its own median")
        << table({"Installation,Modules,Voc", "A,10,400", "A,10,400", "B,10,440", "B,10,440"})
        << tol << 0.0 << "unjudged" << QStringList{} << 0.0 << 0.0;
    // Without a Modules column there is no per-module voltage, so the low 200 V goes unflagged.
    QTest::newRow("without a module count, no voltage check")
        << table({"Installation,Voc", "A,400", "A,400", "A,200"}) << tol << 0.0 << "unjudged"
        << QStringList{} << 0.0 << 0.0;

    // Polarity.
    QTest::newRow("a reversed string") << strings("10", "-400") << tol << 0.0 << "to check"
                                       << QStringList{"reversed"} << 0.0 << 0.0;
    // 0 V counts as no reversal.
    QTest::newRow("zero volts is no reversal")
        << table({"String,Voc", "S1,0"}) << tol << 0.0 << "unjudged" << QStringList{} << 0.0 << 0.0;
    // A tester FAIL keeps the status failed; the findings list the tester's verdict first, then
    // the checks.
    QTest::newRow("a reversed string the tester failed stays failed")
        << table({"Installation,Modules,Voc,Result", "A,10,400,PASS", "A,10,400,PASS",
                  "A,10,-400,FAIL"})
        << tol << 0.0 << "failed" << QStringList{"tester", "reversed"} << 0.0 << 0.0;

    // Missing measurements.
    const QByteArray full("String,Voc,Isc,Riso+,Riso-,Utest,Result");
    QTest::newRow("complete") << table({full, "S1,700,9,>999,>999,1000,PASS"}) << tol << 0.0
                              << "passed" << QStringList{} << 0.0 << 0.0;
    // An empty cell in a column the table has is a missing finding and makes the record
    // incomplete.
    QTest::newRow("Voc missing") << table({full, "S1,,9,>999,>999,1000,PASS"}) << tol << 0.0
                                 << "incomplete" << QStringList{"missing(Voc)"} << 0.0 << 0.0;
    QTest::newRow("Isc missing") << table({full, "S1,700,,>999,>999,1000,PASS"}) << tol << 0.0
                                 << "incomplete" << QStringList{"missing(Isc)"} << 0.0 << 0.0;
    QTest::newRow("insulation minus to earth missing")
        << table({full, "S1,700,9,>999,,1000,PASS"}) << tol << 0.0 << "incomplete"
        << QStringList{"missing(Riso-)"} << 0.0 << 0.0;
    // --- is treated like an empty cell.
    QTest::newRow("a dash is missing too")
        << table({full, "S1,700,---,>999,>999,1000,PASS"}) << tol << 0.0 << "incomplete"
        << QStringList{"missing(Isc)"} << 0.0 << 0.0;
    // An empty Utest does not make the record incomplete.
    QTest::newRow("a missing test voltage is no missing measurement")
        << table({full, "S1,700,9,>999,>999,,PASS"}) << tol << 0.0 << "passed" << QStringList{}
        << 0.0 << 0.0;
    // Status order: a tester failure outranks everything, a failed check outranks incompleteness,
    // and incompleteness outranks passed.
    QTest::newRow("incomplete and failed by the tester")
        << table({full, "S1,700,,>999,>999,1000,FAIL"}) << tol << 0.0 << "failed"
        << QStringList{"tester", "missing(Isc)"} << 0.0 << 0.0;
    QTest::newRow("incomplete and a failed check: to check")
        << table({full, "S1,700,,0.4,>999,1000,PASS"}) << tol << 0.0 << "to check"
        << QStringList{"missing(Isc)", "insulation(Riso+)"} << 1.0 << 1000.0;
    // Only columns the table has can be missing.
    QTest::newRow("a table without an Isc column is not incomplete")
        << table({"String,Voc,Riso,Result", "S1,700,>999,PASS"}) << tol << 0.0 << "passed"
        << QStringList{} << 0.0 << 0.0;

    // The tester's verdict beside the checks.
    QTest::newRow("failed by the tester alone")
        << table({full, "S1,700,9,>999,>999,1000,FAIL"}) << tol << 0.0 << "failed"
        << QStringList{"tester"} << 0.0 << 0.0;
    QTest::newRow("no verdict and a failed check: to check")
        << table({"String,Voc,Isc,Riso,Utest", "S1,700,9,0.2,1000"}) << tol << 0.0 << "to check"
        << QStringList{"insulation(Riso)"} << 1.0 << 1000.0;
    // With no recognised measurement columns there is nothing to find, so the tester's PASS alone
    // gives passed.
    QTest::newRow("nothing to check") << table({"Alpha,Beta,Result", "x,y,PASS"}) << tol << 0.0
                                      << "passed" << QStringList{} << 0.0 << 0.0;
}

void RecordChecksTest::lastRecord()
{
    QFETCH(QByteArray, data);
    QFETCH(double, tolerance);
    QFETCH(double, insulationMinimum);
    QFETCH(QString, status);
    QFETCH(QStringList, findings);
    QFETCH(double, limit);
    QFETCH(double, testVoltage);

    // Quantity names indexed by the integer value of a finding's quantity; the expected strings
    // rely on this order matching the enum.
    static const char *const keys[] = {"No",      "Date",  "Time", "Installation", "String",
                                       "Modules", "Voc",   "Isc",  "Riso+",        "Riso-",
                                       "Riso",    "Utest", "Rpe",  "Irr",          "Tcell"};
    CheckLimits limits;
    limits.vocTolerancePercent = tolerance;
    limits.insulationMinimumMOhm = insulationMinimum;
    // build takes pairs of file name and content plus the limits; the record checked is the last
    // one, the one each row varies.
    const TestReport report = TestReport::build({{QStringLiteral("test.csv"), data}}, limits);
    QVERIFY(!report.records().isEmpty());
    const TestReport::Record &record = report.records().constLast();

    QStringList found;
    // checked keeps the last insulation or voltage finding; its limit and test voltage are
    // compared only when one exists, since the other rows put 0 there.
    const Finding *checked = nullptr;
    for (const Finding &finding : record.findings) {
        QString name = kindName(finding.kind);
        // Only missing and insulation findings name their quantity in the expected strings.
        if (finding.kind == Finding::Kind::Missing || finding.kind == Finding::Kind::InsulationLow)
            name += QStringLiteral("(%1)").arg(QLatin1String(keys[int(finding.quantity)]));
        found.append(name);
        if (finding.kind == Finding::Kind::InsulationLow ||
            finding.kind == Finding::Kind::VocDeviation)
            checked = &finding;
    }
    QCOMPARE(found, findings);
    QCOMPARE(statusName(record.status), status);
    if (checked) {
        QCOMPARE(checked->limit, limit);
        QCOMPARE(checked->testVoltage, testVoltage);
    }
}

// The counts of an installation: the tester's passes and fails stay as the tester gave them,
// the checks' findings are counted beside them.
void RecordChecksTest::tally()
{
    // In A, S1 passes, S2 has low insulation, S3 lacks Isc with PASS, S4 lacks Isc with FAIL, and
    // S5 fails; B has one passing string.
    const QByteArray data = table({"Installation,String,Modules,Voc,Isc,Riso,Utest,Result",
                                   "A,S1,10,400,9,>999,1000,PASS", "A,S2,10,400,9,0.2,1000,PASS",
                                   "A,S3,10,400,,>999,1000,PASS", "A,S4,10,400,,>999,1000,FAIL",
                                   "A,S5,10,400,9,>999,1000,FAIL", "B,S1,10,400,9,>999,1000,PASS"});
    const TestReport report = TestReport::build({{QStringLiteral("a.csv"), data}});
    QCOMPARE(report.installationNames(), (QStringList{"A", "B"}));
    const TestReport::Tally a = report.installations().at(0).tally;
    // 5 tested; passed 3 (S1, S2, S3) and failed 2 (S4, S5) follow the tester; toCheck counts S2,
    // and incomplete counts S3 and S4, even though S4's status is failed.
    QCOMPARE(a.tested, 5);
    QCOMPARE(a.passed, 3);
    QCOMPARE(a.failed, 2);
    QCOMPARE(a.toCheck, 1);
    QCOMPARE(a.incomplete, 2);
    // The total adds B's single passing string to A's counts.
    const TestReport::Tally total = report.total();
    QCOMPARE(total.tested, 6);
    QCOMPARE(total.passed, 4);
    QCOMPARE(total.failed, 2);
    QCOMPARE(total.toCheck, 1);
    QCOMPARE(total.incomplete, 2);
}

QTEST_GUILESS_MAIN(RecordChecksTest)
#include "tst_recordchecks.moc"
