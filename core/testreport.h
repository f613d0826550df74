// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checklimits.h"
#include "columnmap.h"
#include "finding.h"
#include "measurement.h"
#include "resulttable.h"
#include "verdict.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// One download or file that goes into a report, under the name the report gives it.
struct ReportSource
{
    QString name;
    QByteArray data;
};

// The records of one or more downloads as a commissioning test report sees them: grouped by
// installation, their columns mapped to the quantities of a PV string test, each judged by the
// tester's verdict and by the report's own checks (CheckLimits). Writers (ReportPdf,
// ReportWorkbook) only read it.
class TestReport
{
public:
    // How a record came out, tester and checks together.
    enum class Status : quint8 {
        Passed,     // passed by the tester and every check
        Failed,     // failed by the tester, whatever the checks say
        ToCheck,    // not failed by the tester, but a check fails: never turned into a fail
        Incomplete, // a measurement is missing, and no check fails
        Unjudged,   // no verdict from the tester, and nothing the checks object to
    };

    struct Record
    {
        int source = 0;
        int row = 0;
        // The measured quantities the record's table maps, in the report's units.
        std::array<Measurement, QuantityCount> values{};
        Verdict verdict = Verdict::Other;
        QDate date;
        // The tester's fail first, then the missing measurements, then the failed checks.
        QList<Finding> findings;
        Status status = Status::Unjudged;
        bool incomplete = false;
        bool failsCheck = false;
        // Its table has a column for something the checks look at.
        bool checked = false;
    };

    struct Tally
    {
        int tested = 0;
        int passed = 0; // by the tester
        int failed = 0; // by the tester
        int toCheck = 0;
        int incomplete = 0; // whatever the verdict

        Tally &operator+=(const Tally &other);
    };

    struct Installation
    {
        // Empty when the records name none.
        QString name;
        QList<int> records;
        Tally tally;
        // The median open-circuit voltage per module; 0 when no record gives both.
        double medianPerModule = 0;
        QDate firstDate;
        QDate lastDate;
    };

    struct Source
    {
        QString name;
        ResultTable table;
        ColumnMap columns;
        // Where each of the table's unmapped columns sits in extraColumns().
        QList<int> extraIndexes;
        // From the tester's notes around the table ("PV INSTALLATION TESTER", "SN 20417733",
        // "FW 2.14"); may be empty.
        QString instrument;
        QString serialNumber;
        QString firmware;
    };

    static TestReport build(const QList<ReportSource> &sources, const CheckLimits &limits = {});

    const QList<Source> &sources() const { return sourceList; }
    const QList<Record> &records() const { return recordList; }
    const QList<Installation> &installations() const { return installationList; }
    QStringList installationNames() const;
    Tally total() const { return totals; }
    CheckLimits limits() const { return checkLimits; }

    // The quantities some source maps, in the report's order.
    QList<Quantity> quantities() const { return mappedQuantities; }
    // The headers of the columns no quantity claimed, each name once, in order of appearance.
    QStringList extraColumns() const { return extraNames; }
    // Whether any source has a verdict column, or maps anything at all.
    bool hasVerdicts() const { return anyVerdicts; }
    bool hasMappedColumns() const { return !mappedQuantities.isEmpty(); }
    // Open-circuit voltage, short-circuit current and insulation that no source has a column
    // for: the report says so once instead of calling every record incomplete.
    QList<Quantity> absentMeasurements() const;

    // A record's field as it stands (quotes and surrounding spaces removed); empty when its
    // table has no such column.
    QString text(const Record &record, Quantity quantity) const;
    QString extraText(const Record &record, int extraColumn) const;
    QString verdictText(const Record &record) const;
    // The whole record as its line stands in the data.
    QString recordLine(const Record &record) const;

    // The first instrument, serial number and firmware the notes give, for the instrument
    // line.
    QString instrument() const;
    QString serialNumber() const;
    QString firmware() const;
    QDate firstDate() const;
    QDate lastDate() const;

    // A record's date read from the usual spellings (2024-04-08, 08.04.2024, 08/04/2024).
    static QDate readDate(const QString &text);
    // The instrument, serial number and firmware a note line gives, if it gives them. An
    // instrument is a field of the line that names a tester or a meter.
    static QString instrumentIn(const QString &note);
    static QString serialNumberIn(const QString &note);
    static QString firmwareIn(const QString &note);

private:
    void addSource(const ReportSource &input);
    void check();
    void judge(Record &record, const Installation &installation) const;
    void tally();

    QList<Source> sourceList;
    QList<Record> recordList;
    QList<Installation> installationList;
    QList<Quantity> mappedQuantities;
    QStringList extraNames;
    bool anyVerdicts = false;
    CheckLimits checkLimits;
    Tally totals;
};
