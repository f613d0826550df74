// SPDX-License-Identifier: GPL-3.0-or-later
#include "testreport.h"

#include "recordchecks.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

// The tester's notes are searched this far for a serial number: a reply of repeated blocks
// has thousands of them, and the instrument's line comes first.
constexpr qsizetype NotesSearched = 50;

// Valid dates of the records at indexes, in the order given; records without a readable date are
// left out, so an empty list means no dates.
QList<QDate> datesOf(const QList<TestReport::Record> &records, const QList<int> &indexes)
{
    QList<QDate> dates;
    for (const int index : indexes) {
        if (records.at(index).date.isValid())
            dates.append(records.at(index).date);
    }
    return dates;
}

} // namespace

// Adds field by field; tally() uses it to sum every installation into the report's totals.
TestReport::Tally &TestReport::Tally::operator+=(const Tally &other)
{
    tested += other.tested;
    passed += other.passed;
    failed += other.failed;
    toCheck += other.toCheck;
    incomplete += other.incomplete;
    return *this;
}

// The order matters: every source is added before check(), because an installation's median draws
// on its records from all sources, and check() sets each status before tally() counts them.
TestReport TestReport::build(const QList<ReportSource> &sources, const CheckLimits &limits)
{
    TestReport report;
    report.checkLimits = limits;
    for (const ReportSource &source : sources)
        report.addSource(source);
    // Quantities follow their enum order, each taken once as soon as any source maps it.
    for (int i = 0; i < QuantityCount; ++i) {
        for (const Source &source : std::as_const(report.sourceList)) {
            if (source.columns.has(Quantity(i))) {
                report.mappedQuantities.append(Quantity(i));
                break;
            }
        }
    }
    report.check();
    report.tally();
    return report;
}

void TestReport::addSource(const ReportSource &input)
{
    Source source;
    source.name = input.name;
    source.table = ResultTable::parse(input.data);
    source.columns = ColumnMap::of(source.table);
    const ResultTable &table = source.table;
    const ColumnMap &columns = source.columns;
    anyVerdicts = anyVerdicts || table.hasVerdicts();

    // Each unmapped header, trimmed, gets one place in extraNames shared by every source that has
    // it; extraIndexes runs parallel to columns.unmapped().
    for (const int column : columns.unmapped()) {
        const QString name = table.columnName(column).trimmed();
        qsizetype index = extraNames.indexOf(name);
        if (index < 0) {
            index = extraNames.size();
            extraNames.append(name);
        }
        source.extraIndexes.append(int(index));
    }

    // Notes above the table are searched before notes below; for each of the three fields the
    // first note that gives it wins.
    QStringList notes = table.notesAbove(NotesSearched);
    notes += table.notesBelow(NotesSearched);
    for (const QString &note : std::as_const(notes)) {
        if (source.instrument.isEmpty())
            source.instrument = instrumentIn(note);
        if (source.serialNumber.isEmpty())
            source.serialNumber = serialNumberIn(note);
        if (source.firmware.isEmpty())
            source.firmware = firmwareIn(note);
    }

    // Taken before the append, this is the new source's index that its records point to.
    const int sourceIndex = int(sourceList.size());
    sourceList.append(source);

    // Without a column that names it, a table's records are one installation under the
    // source's name, so that two unnamed downloads are never judged as one.
    const QString unnamed = QFileInfo(input.name).completeBaseName();
    // Built from the installations of earlier sources too, so records naming the same installation
    // in different downloads join one group.
    QHash<QString, int> installationIndex;
    for (int i = 0; i < installationList.size(); ++i)
        installationIndex.insert(installationList.at(i).name, i);

    for (int row = 0; row < table.rowCount(); ++row) {
        Record record;
        record.source = sourceIndex;
        record.row = row;
        record.verdict = table.verdict(row);
        for (int i = 0; i < QuantityCount; ++i) {
            const Quantity quantity = Quantity(i);
            // Only measured quantities go into values; date and installation are read as text
            // below. Each is read with the table's decimal comma and the column's scale.
            if (columns.has(quantity) && Quantities::isMeasured(quantity)) {
                record.values[std::size_t(i)] =
                    Measurement::read(table.fieldBytes(row, columns.column(quantity)),
                                      table.decimalComma(), columns.scale(quantity));
            }
        }
        if (columns.has(Quantity::Date))
            record.date = readDate(table.field(row, columns.column(Quantity::Date)).trimmed());

        // A mapped installation column with an empty field makes a group with an empty name.
        const QString installation =
            columns.has(Quantity::Installation)
                ? table.field(row, columns.column(Quantity::Installation)).trimmed()
                : unnamed;
        auto found = installationIndex.constFind(installation);
        if (found == installationIndex.constEnd()) {
            // The new group's index is the list's size before the append that follows.
            found = installationIndex.insert(installation, int(installationList.size()));
            Installation group;
            group.name = installation;
            installationList.append(group);
        }
        // Likewise the record's index is recordList's size before its own append.
        installationList[*found].records.append(int(recordList.size()));
        recordList.append(record);
    }
}

void TestReport::check()
{
    // For each installation: first the median of the per-module voltages of the records that give
    // one, then the date range, and only then is each record judged against that median.
    for (Installation &installation : installationList) {
        QList<double> perModule;
        for (const int index : std::as_const(installation.records)) {
            const Record &record = recordList.at(index);
            double volts = 0;
            if (RecordChecks::perModule(record.values, sourceList.at(record.source).columns,
                                        &volts))
                perModule.append(volts);
        }
        installation.medianPerModule = RecordChecks::median(perModule);

        const QList<QDate> dates = datesOf(recordList, installation.records);
        if (!dates.isEmpty()) {
            installation.firstDate = *std::min_element(dates.cbegin(), dates.cend());
            installation.lastDate = *std::max_element(dates.cbegin(), dates.cend());
        }
        for (const int index : std::as_const(installation.records))
            judge(recordList[index], installation);
    }
}

// The tester's fail is added first, so it leads the findings, ahead of what RecordChecks::check
// returns.
void TestReport::judge(Record &record, const Installation &installation) const
{
    if (record.verdict == Verdict::Failed) {
        Finding failed;
        failed.kind = Finding::Kind::TesterFailed;
        record.findings.append(failed);
    }
    const ColumnMap &columns = sourceList.at(record.source).columns;
    // A record counts as checked when its table maps at least one of the required quantities.
    for (const Quantity quantity : RecordChecks::Required)
        record.checked = record.checked || columns.has(quantity);
    const QList<Finding> found =
        RecordChecks::check(record.values, columns, installation.medianPerModule, checkLimits);
    for (const Finding &finding : found) {
        record.findings.append(finding);
        if (finding.kind == Finding::Kind::Missing)
            record.incomplete = true;
        if (finding.failsCheck())
            record.failsCheck = true;
    }

    // Status by precedence: tester fail, then a failing check, then a missing measurement, then
    // tester pass. A record the tester passed with a missing value and no failing check is
    // Incomplete.
    if (record.verdict == Verdict::Failed)
        record.status = Status::Failed;
    else if (record.failsCheck)
        record.status = Status::ToCheck;
    else if (record.incomplete)
        record.status = Status::Incomplete;
    else if (record.verdict == Verdict::Passed)
        record.status = Status::Passed;
    else
        record.status = Status::Unjudged;
}

// Passed and failed count the tester's verdict only, toCheck the status, incomplete the flag; so a
// record the tester failed that also lacks a value counts in both failed and incomplete.
void TestReport::tally()
{
    for (Installation &installation : installationList) {
        for (const int index : std::as_const(installation.records)) {
            const Record &record = recordList.at(index);
            Tally &tally = installation.tally;
            ++tally.tested;
            if (record.verdict == Verdict::Passed)
                ++tally.passed;
            else if (record.verdict == Verdict::Failed)
                ++tally.failed;
            if (record.status == Status::ToCheck)
                ++tally.toCheck;
            if (record.incomplete)
                ++tally.incomplete;
        }
        totals += installation.tally;
    }
}

// In order of first appearance across the sources.
QStringList TestReport::installationNames() const
{
    QStringList names;
    for (const Installation &installation : installationList)
        names.append(installation.name);
    return names;
}

QList<Quantity> TestReport::absentMeasurements() const
{
    QList<Quantity> absent;
    // Insulation counts as present when any of its plus, minus or combined columns is mapped.
    for (const Quantity quantity :
         {Quantity::OpenCircuitVoltage, Quantity::ShortCircuitCurrent, Quantity::Insulation}) {
        const bool present = quantity == Quantity::Insulation
                                 ? mappedQuantities.contains(Quantity::InsulationPlus) ||
                                       mappedQuantities.contains(Quantity::InsulationMinus) ||
                                       mappedQuantities.contains(Quantity::Insulation)
                                 : mappedQuantities.contains(quantity);
        if (!present)
            absent.append(quantity);
    }
    return absent;
}

QString TestReport::text(const Record &record, Quantity quantity) const
{
    const Source &source = sourceList.at(record.source);
    // Empty when the record's own source lacks the column, even if another source maps it.
    if (!source.columns.has(quantity))
        return QString();
    return source.table.field(record.row, source.columns.column(quantity)).trimmed();
}

// extraColumn indexes extraColumns(); its position in the source's extraIndexes picks the matching
// column of columns.unmapped(), and a source without that header gives empty text.
QString TestReport::extraText(const Record &record, int extraColumn) const
{
    const Source &source = sourceList.at(record.source);
    const qsizetype at = source.extraIndexes.indexOf(extraColumn);
    if (at < 0)
        return QString();
    return source.table.field(record.row, source.columns.unmapped().at(at)).trimmed();
}

QString TestReport::verdictText(const Record &record) const
{
    const ResultTable &table = sourceList.at(record.source).table;
    // Empty when the record's table has no verdict column.
    if (!table.hasVerdicts())
        return QString();
    return table.field(record.row, table.verdictColumn()).trimmed();
}

QString TestReport::recordLine(const Record &record) const
{
    return sourceList.at(record.source).table.recordLine(record.row);
}

QString TestReport::instrument() const
{
    // The first source, in the order given to build(), that has a value wins; serialNumber() and
    // firmware() follow the same rule.
    for (const Source &source : sourceList) {
        if (!source.instrument.isEmpty())
            return source.instrument;
    }
    return QString();
}

QString TestReport::serialNumber() const
{
    for (const Source &source : sourceList) {
        if (!source.serialNumber.isEmpty())
            return source.serialNumber;
    }
    return QString();
}

QString TestReport::firmware() const
{
    for (const Source &source : sourceList) {
        if (!source.firmware.isEmpty())
            return source.firmware;
    }
    return QString();
}

// Earliest valid first date over all installations; an invalid QDate when no record has a date.
QDate TestReport::firstDate() const
{
    QDate first;
    for (const Installation &installation : installationList) {
        if (installation.firstDate.isValid() &&
            (!first.isValid() || installation.firstDate < first))
            first = installation.firstDate;
    }
    return first;
}

// Latest valid last date, likewise invalid when none.
QDate TestReport::lastDate() const
{
    QDate last;
    for (const Installation &installation : installationList) {
        if (installation.lastDate.isValid() && (!last.isValid() || installation.lastDate > last))
            last = installation.lastDate;
    }
    return last;
}

QDate TestReport::readDate(const QString &text)
{
    // Tried in order and the first valid parse wins; "2024-04-08" matches the first, "8.4.2024"
    // the third. Text that matches none, empty included, falls through to the two-digit form.
    static const char *const formats[] = {"yyyy-MM-dd", "yyyy/MM/dd", "d.M.yyyy", "d/M/yyyy"};
    for (const char *format : formats) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    // Two-digit years are this century's, not the one the toolkit assumes.
    const QDate shortYear = QDate::fromString(text, QStringLiteral("d.M.yy"));
    // QDate reads "08.04.24" as 1924-04-08; adding 100 years gives 2024-04-08.
    return shortYear.isValid() ? shortYear.addYears(100) : QDate();
}

QString TestReport::instrumentIn(const QString &note)
{
    // Words that name what a tester calls itself in its header, in English and German.
    static const QRegularExpression names(
        QStringLiteral("tester|meter|analy[sz]er|pr(ü|ue)fger(ä|ae)t|messger(ä|ae)t"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression separators(QStringLiteral("[,;\\t]"));
    // A longer field is a sentence, not a name.
    constexpr qsizetype LongestName = 60;
    // Fields split at commas, semicolons and tabs; the first short field that names a tester and
    // holds no serial number or firmware is the instrument. In "PV INSTALLATION TESTER, SN
    // 20417733" the first field qualifies.
    for (const QString &field : note.split(separators)) {
        const QString name = field.trimmed();
        if (name.size() <= LongestName && names.match(name).hasMatch() &&
            serialNumberIn(name).isEmpty() && firmwareIn(name).isEmpty())
            return name;
    }
    return QString();
}

QString TestReport::serialNumberIn(const QString &note)
{
    // "SN 20417733", "S/N: 20417733", "Serial No. 2041", "Ser.-Nr. 2041", "Seriennummer 2041";
    // a serial number has a digit, so "serial cable" is none.
    static const QRegularExpression serial(
        QStringLiteral("(?:\\bS/?N|\\bSerial(?:\\s*(?:No\\.?|Number))?|\\bSer\\.?-?\\s*Nr\\.?|"
                       "\\bSeriennummer)(?![\\w])\\s*[:#]?\\s*([A-Za-z0-9./-]*\\d[A-Za-z0-9./-]*)"),
        QRegularExpression::CaseInsensitiveOption);
    // The lookahead makes the keyword end there, so "SNR" is none, and the number must hold a
    // digit; captured(1) is empty without a match. "S/N: 20417733" gives "20417733".
    return serial.match(note).captured(1);
}

QString TestReport::firmwareIn(const QString &note)
{
    // "FW 2.14", "Firmware: V2.14"
    static const QRegularExpression firmware(
        QStringLiteral("(?:\\bFW|\\bFirmware)(?![\\w])\\s*[:#]?\\s*(V?[0-9][0-9A-Za-z.-]*)"),
        QRegularExpression::CaseInsensitiveOption);
    // The version starts with an optional V and a digit; "Firmware: V2.14" gives "V2.14", and no
    // match gives empty text.
    return firmware.match(note).captured(1);
}
