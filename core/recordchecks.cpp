// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordchecks.h"

#include <algorithm>
#include <cmath>

namespace RecordChecks {

namespace {

// The quantity's number in the enum is the index into values.
const Measurement &valueOf(const Values &values, Quantity quantity)
{
    return values.at(std::size_t(quantity));
}

// The test voltage the record's insulation is judged for: its own, else the row that
// Voc × 1.25 falls into; 0 when neither is known.
double testVoltageOf(const Values &values, const ColumnMap &columns, bool *derived,
                     double *systemVoltage)
{
    *derived = false;
    // A test voltage is taken from the record only when its column is mapped and holds a positive
    // number; 0 or a negative value falls through to the derivation from Voc.
    const Measurement &given = valueOf(values, Quantity::TestVoltage);
    if (columns.has(Quantity::TestVoltage) && given.numeric && given.value > 0)
        return given.value;
    // Without a mapped, numeric Voc there is nothing to derive from, and derived stays false. The
    // absolute Voc is used, so a reversed string is still judged: -800 V gives a system voltage of
    // 1000 V.
    const Measurement &voc = valueOf(values, Quantity::OpenCircuitVoltage);
    if (!columns.has(Quantity::OpenCircuitVoltage) || !voc.numeric)
        return 0;
    *derived = true;
    *systemVoltage = std::abs(voc.value) * CheckLimits::SystemVoltageFactor;
    return CheckLimits::testVoltageForSystem(*systemVoltage);
}

// A bound counts as its number; "<x" as just below it.
bool meets(const Measurement &measured, double minimum)
{
    // For "<1" against a minimum of 1 the record fails, since its true value lies under 1; a plain
    // 1 passes.
    if (measured.bound == Measurement::Bound::Below)
        return measured.value > minimum;
    return measured.value >= minimum;
}

void checkInsulation(const Values &values, const ColumnMap &columns, const CheckLimits &limits,
                     QList<Finding> &findings)
{
    bool derived = false;
    double systemVoltage = 0;
    const double testVoltage = testVoltageOf(values, columns, &derived, &systemVoltage);
    // Without any test voltage, the minimum comes from strictestMinimum() instead.
    const double minimum =
        testVoltage > 0 ? limits.insulationMinimum(testVoltage) : limits.strictestMinimum();
    for (const Quantity quantity :
         {Quantity::InsulationPlus, Quantity::InsulationMinus, Quantity::Insulation}) {
        const Measurement &measured = valueOf(values, quantity);
        // Each of the three insulation columns is judged on its own and gives its own finding; an
        // unmapped column or a value that is not a number gives none here.
        if (!columns.has(quantity) || !measured.numeric || meets(measured, minimum))
            continue;
        Finding finding;
        finding.kind = Finding::Kind::InsulationLow;
        finding.quantity = quantity;
        finding.measured = measured;
        finding.limit = minimum;
        finding.testVoltage = testVoltage;
        finding.testVoltageDerived = derived;
        finding.systemVoltage = systemVoltage;
        // A stored minimum of 0 counts as not set, which ProgramSettings::reportLimits() accepts.
        finding.minimumSet = limits.insulationMinimumMOhm > 0;
        findings.append(finding);
    }
}

} // namespace

// modules.value < 1 rejects 0 and negative counts before the division. Example: 640 V over 16
// modules gives 40 V.
bool perModule(const Values &values, const ColumnMap &columns, double *volts)
{
    const Measurement &voc = valueOf(values, Quantity::OpenCircuitVoltage);
    const Measurement &modules = valueOf(values, Quantity::Modules);
    if (!columns.has(Quantity::OpenCircuitVoltage) || !columns.has(Quantity::Modules) ||
        !voc.numeric || !modules.numeric || modules.value < 1)
        return false;
    *volts = std::abs(voc.value) / modules.value;
    return true;
}

// The list is taken by value, so sorting leaves the caller's list as it was. For {41, 38, 40, 39},
// the middle two of 38, 39, 40, 41 give 39.5; an empty list gives 0, which check() treats as no
// median.
double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

QList<Finding> check(const Values &values, const ColumnMap &columns, double medianPerModule,
                     const CheckLimits &limits)
{
    QList<Finding> findings;
    // A mapped column of Required whose value is not a number yields a Missing finding; the
    // findings then follow in the order of the checks below.
    for (const Quantity quantity : Required) {
        if (columns.has(quantity) && !valueOf(values, quantity).numeric) {
            Finding finding;
            finding.kind = Finding::Kind::Missing;
            finding.quantity = quantity;
            findings.append(finding);
        }
    }

    const Measurement &voc = valueOf(values, Quantity::OpenCircuitVoltage);
    if (columns.has(Quantity::OpenCircuitVoltage) && voc.numeric && voc.value < 0) {
        Finding finding;
        finding.kind = Finding::Kind::ReversedPolarity;
        finding.quantity = Quantity::OpenCircuitVoltage;
        finding.measured = voc;
        findings.append(finding);
    }

    checkInsulation(values, columns, limits, findings);

    double volts = 0;
    if (medianPerModule > 0 && perModule(values, columns, &volts)) {
        // The signed percentage from the median: 42 V per module against a median of 40 V gives +5
        // %, which stays inside a tolerance of 5.
        const double deviation = (volts - medianPerModule) / medianPerModule * 100.0;
        // The relative allowance keeps a string exactly at the tolerance inside it, whatever
        // the rounding of the division above.
        if (std::abs(deviation) > limits.vocTolerancePercent * (1 + 1e-9)) {
            Finding finding;
            finding.kind = Finding::Kind::VocDeviation;
            finding.quantity = Quantity::OpenCircuitVoltage;
            finding.measured = voc;
            // For this kind, limit carries the median per module, not a minimum.
            finding.limit = medianPerModule;
            finding.perModule = volts;
            finding.deviationPercent = deviation;
            finding.tolerancePercent = limits.vocTolerancePercent;
            findings.append(finding);
        }
    }
    return findings;
}

} // namespace RecordChecks
