// SPDX-License-Identifier: GPL-3.0-or-later
#include "reporttext.h"

// The locale is copied once and OmitGroupSeparator is added to it, so every number() and
// shortest() call drops group separators: 1000 with 0 decimals gives "1000", not "1,000" in
// English or "1.000" in German.
ReportText::ReportText(const QLocale &locale) : numberLocale(locale)
{
    numberLocale.setNumberOptions(numberLocale.numberOptions() | QLocale::OmitGroupSeparator);
}

QString ReportText::number(double value, int decimals) const
{
    // Fixed notation with exactly the given decimals, e.g. 0.5 with 2 decimals gives "0.50" in
    // English and "0,50" in German.
    return numberLocale.toString(value, 'f', decimals);
}

QString ReportText::shortest(double value) const
{
    // QLocale::FloatingPointShortest as the precision gives the fewest digits that still read back
    // as the same double: 2.5 gives "2.5" and 1.0 gives "1".
    return numberLocale.toString(value, 'f', QLocale::FloatingPointShortest);
}

QString ReportText::measurement(const Measurement &measurement) const
{
    QString text;
    // The bound's sign comes before the number, so a reading above range of 999 with 0 decimals
    // reads ">999"; an Exact bound gets no sign.
    if (measurement.bound == Measurement::Bound::Above)
        text = QStringLiteral(">");
    else if (measurement.bound == Measurement::Bound::Below)
        text = QStringLiteral("<");
    return text + number(measurement.value, measurement.decimals);
}

QString ReportText::field(const TestReport &report, const TestReport::Record &record,
                          Quantity quantity) const
{
    // A measured quantity is shown as a locale number only when its value parsed as numeric, and a
    // date only when the record's date is valid; everything else falls through to report.text, the
    // field as written.
    if (Quantities::isMeasured(quantity)) {
        // values is indexed by the quantity's enum value, one Measurement per quantity.
        const Measurement &value = record.values.at(std::size_t(quantity));
        if (value.numeric)
            return measurement(value);
    } else if (quantity == Quantity::Date && record.date.isValid()) {
        return date(record.date);
    }
    return report.text(record, quantity);
}

QString ReportText::date(const QDate &date) const
{
    if (!date.isValid())
        return QString();
    // English and the C locale both take ISO dates whatever their short format says, e.g.
    // 2024-04-08.
    if (numberLocale.language() == QLocale::English || numberLocale.language() == QLocale::C)
        return date.toString(Qt::ISODate);
    QString format = numberLocale.dateFormat(QLocale::ShortFormat);
    // Short formats can carry a two-digit year; with no "yyyy" present, "yy" is widened, so a
    // format like dd.MM.yy becomes dd.MM.yyyy and shows 08.04.2024.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return numberLocale.toString(date, format);
}

QString ReportText::dateRange(const QDate &first, const QDate &last) const
{
    // An invalid first date means the report has no dates, and the result is empty.
    if (!first.isValid())
        return QString();
    // A single test day shows as one date, not as a range from a day to itself.
    if (first == last)
        return date(first);
    return tr("%1 to %2", "a range of dates").arg(date(first), date(last));
}

QString ReportText::finding(const Finding &finding) const
{
    // Each kind of finding builds one sentence from the finding's own figures.
    switch (finding.kind) {
    case Finding::Kind::TesterFailed:
        return tr("failed by the tester");
    case Finding::Kind::Missing:
        return tr("%1 missing").arg(Quantities::name(finding.quantity));
    case Finding::Kind::ReversedPolarity:
        return tr("reversed polarity: open-circuit voltage %1 V")
            .arg(measurement(finding.measured));
    case Finding::Kind::VocDeviation: {
        const double deviation = finding.deviationPercent;
        // A positive deviation gets an explicit plus, and a negative one already carries its
        // minus: 3.14 gives "+3.1", -2.06 gives "-2.1", and zero gets no sign.
        const QString signedDeviation =
            (deviation > 0 ? QStringLiteral("+") : QString()) + number(deviation, 1);
        // Here finding.limit holds the installation's median. Per-module voltage and median are
        // shown with 2 decimals, and the tolerance with as few as it needs.
        return tr("open-circuit voltage per module %1 V is %2 % off the installation's median "
                  "of %3 V (tolerance %4 %)")
            .arg(number(finding.perModule, 2), signedDeviation, number(finding.limit, 2),
                 shortest(finding.tolerancePercent));
    }
    case Finding::Kind::InsulationLow: {
        const QString what = Quantities::name(finding.quantity);
        const QString value = measurement(finding.measured);
        const QString minimum = shortest(finding.limit);
        // The cases are tried in order: a minimum set for the report, then an unknown test voltage
        // (zero or below), then a test voltage derived from the system voltage, and last a test
        // voltage given in the data.
        if (finding.minimumSet)
            return tr("%1 %2 MΩ is below the set minimum of %3 MΩ").arg(what, value, minimum);
        if (finding.testVoltage <= 0)
            return tr("%1 %2 MΩ is below the minimum of %3 MΩ (test voltage unknown)")
                .arg(what, value, minimum);
        // For a derived test voltage, both it and the system voltage it came from are shown
        // without decimals.
        if (finding.testVoltageDerived)
            return tr("%1 %2 MΩ is below the minimum of %3 MΩ for a test at %4 V (no test "
                      "voltage given; system voltage Voc × 1.25 = %5 V)")
                .arg(what, value, minimum, number(finding.testVoltage, 0),
                     number(finding.systemVoltage, 0));
        return tr("%1 %2 MΩ is below the minimum of %3 MΩ for a test at %4 V")
            .arg(what, value, minimum, number(finding.testVoltage, 0));
    }
    }
    // Reached only when kind holds a value that none of the cases above covers.
    return QString();
}

QString ReportText::reasons(const TestReport::Record &record) const
{
    QStringList texts;
    for (const Finding &item : record.findings)
        texts.append(finding(item));
    // A record without findings gives an empty string.
    return texts.join(QLatin1String("; "));
}

QString ReportText::status(TestReport::Status status)
{
    switch (status) {
    case TestReport::Status::Passed:
        return tr("passed");
    case TestReport::Status::Failed:
        return tr("failed");
    case TestReport::Status::ToCheck:
        return tr("to check");
    case TestReport::Status::Incomplete:
        return tr("incomplete");
    case TestReport::Status::Unjudged:
        return tr("no verdict");
    }
    return QString();
}

QString ReportText::checks(const TestReport::Record &record)
{
    // A dash for a record whose table gave nothing to check.
    if (!record.checked)
        return QStringLiteral("–");
    // A failed check outranks missing values. On a record the tester failed it reads "not met", on
    // any other "to check". The context strings keep these words apart from status() for
    // translators.
    if (record.failsCheck)
        return record.status == TestReport::Status::Failed ? tr("not met", "checks' result")
                                                           : tr("to check", "checks' result");
    if (record.incomplete)
        return tr("incomplete", "checks' result");
    return tr("OK", "checks' result");
}

QString ReportText::installationName(const QString &name)
{
    // An empty name shows as a translated "(no installation name)", so a summary line never starts
    // with a bare colon.
    return name.isEmpty() ? tr("(no installation name)") : name;
}

QString ReportText::summaryLine(const QString &installation, const TestReport::Tally &tally)
{
    // Each %n translation picks its plural form from its own count; the disambiguation tells
    // translators the order of the six arguments.
    return tr("%1: %2: %3, %4, %5, %6",
              "installation: strings tested: passed, failed, to check, incomplete")
        .arg(installationName(installation), tr("%n strings tested", nullptr, tally.tested),
             tr("%n passed", nullptr, tally.passed), tr("%n failed", nullptr, tally.failed),
             tr("%n to check", nullptr, tally.toCheck),
             tr("%n incomplete", nullptr, tally.incomplete));
}

QString ReportText::columnTitle(Quantity quantity)
{
    const QString unit = Quantities::unit(quantity);
    // A quantity whose unit is "V" and whose title is "Voc" gives "Voc [V]".
    return unit.isEmpty() ? Quantities::title(quantity)
                          : QStringLiteral("%1 [%2]").arg(Quantities::title(quantity), unit);
}

QStringList ReportText::understoodColumns(const TestReport::Source &source)
{
    const ResultTable &table = source.table;
    QStringList understood;
    QStringList kept;
    // Each column is classed once: first as the verdict column, then as the first quantity mapped
    // to it, and otherwise kept as it stands. Headers are trimmed before they are quoted.
    for (int column = 0; column < table.columnCount(); ++column) {
        const QString header = table.columnName(column).trimmed();
        if (column == table.verdictColumn()) {
            understood.append(tr("%1 as the tester's verdict").arg(header));
            continue;
        }
        bool mapped = false;
        // The loop stops at the first quantity mapped to the column, so a column is named as one
        // quantity only.
        for (int i = 0; i < QuantityCount && !mapped; ++i) {
            if (source.columns.column(Quantity(i)) == column) {
                understood.append(tr("%1 as %2", "column header as quantity")
                                      .arg(header, Quantities::name(Quantity(i))));
                mapped = true;
            }
        }
        if (!mapped)
            kept.append(header);
    }
    QStringList lines;
    // Without a table, this single line replaces everything gathered above.
    if (!table.hasTable())
        return {tr("No table of records.")};
    lines.append(understood.isEmpty()
                     ? tr("No column understood; the records are shown as "
                          "they stand, without checks.")
                     : tr("Understood: %1.").arg(understood.join(QLatin1String(", "))));
    if (!kept.isEmpty())
        lines.append(tr("Shown as they stand: %1.").arg(kept.join(QLatin1String(", "))));
    return lines;
}

QStringList ReportText::checksDescription(const TestReport &report) const
{
    // Without any mapped column, one paragraph says that nothing was checked, and no limits are
    // listed.
    if (!report.hasMappedColumns()) {
        return {tr("No column of the data was understood: the records are shown as they stand, "
                   "without checks.")};
    }
    const CheckLimits limits = report.limits();
    QString insulation;
    // A positive insulation minimum set for the report replaces the table. Otherwise every row of
    // CheckLimits::tableRows is listed as "test voltage without decimals: minimum".
    if (limits.insulationMinimumMOhm > 0) {
        insulation = tr("at least %1 MΩ, as set for this report")
                         .arg(shortest(limits.insulationMinimumMOhm));
    } else {
        QStringList rows;
        for (const auto &row : CheckLimits::tableRows())
            rows.append(tr("%1 V: %2 MΩ", "test voltage: minimum")
                            .arg(number(row.first, 0), shortest(row.second)));
        insulation = tr("%1, after IEC 62446-1; without a test voltage the row that Voc × 1.25 "
                        "falls into")
                         .arg(rows.join(QLatin1String(", ")));
    }
    // The first paragraph always names the insulation rule and the Voc tolerance; a second one
    // follows only when some measurements have no column.
    QStringList paragraphs = {
        tr("Beside the tester's verdict, each record is checked: the insulation resistance "
           "against the minimum for its test voltage (%1); the open-circuit voltage per module "
           "against the installation's median (within %2 % either way); a negative open-circuit "
           "voltage as reversed polarity; and that the open-circuit voltage, the short-circuit "
           "current and the insulation resistance are there. A string the tester passed that "
           "does not meet a check is marked \"to check\"; it is not counted as failed.")
            .arg(insulation, shortest(limits.vocTolerancePercent))};
    QStringList absent;
    for (const Quantity quantity : report.absentMeasurements())
        absent.append(Quantities::name(quantity));
    if (!absent.isEmpty()) {
        paragraphs.append(tr("The data has no column for: %1. These were not checked.")
                              .arg(absent.join(QLatin1String(", "))));
    }
    return paragraphs;
}
