// SPDX-License-Identifier: GPL-3.0-or-later
#include "checklimits.h"

#include <QtGlobal>

#include <limits>

namespace {

struct InsulationRow
{
    // The row holds the systems up to this voltage, the voltage itself when included.
    double systemVoltageUpTo;
    bool upToIncluded;
    double testVoltage;
    double minimumMOhm;
};

// Minimum insulation resistance of a PV array by its system voltage (Voc stc × 1.25) and the
// test voltage used: the table given with the insulation resistance test of IEC 62446-1 (as
// in IEC 62446:2009 before it, and as widely published from it), whose rows read "< 120 V",
// "120 V to 500 V" and "> 500 V".
const InsulationRow InsulationTable[] = {
    {120.0, false, 250.0, 0.5},
    {500.0, true, 500.0, 1.0},
    {std::numeric_limits<double>::infinity(), true, 1000.0, 1.0},
};

} // namespace

double CheckLimits::tableMinimum(double testVoltage)
{
    // A test voltage between two rows is held to the lower row's minimum: the test proves
    // nothing beyond the voltage it used.
    double minimum = InsulationTable[0].minimumMOhm;
    for (const InsulationRow &row : InsulationTable) {
        if (testVoltage >= row.testVoltage)
            minimum = row.minimumMOhm;
    }
    return minimum;
}

double CheckLimits::testVoltageForSystem(double systemVoltage)
{
    for (const InsulationRow &row : InsulationTable) {
        if (systemVoltage < row.systemVoltageUpTo ||
            (row.upToIncluded && systemVoltage == row.systemVoltageUpTo))
            return row.testVoltage;
    }
    return std::end(InsulationTable)[-1].testVoltage;
}

double CheckLimits::insulationMinimum(double testVoltage) const
{
    return insulationMinimumMOhm > 0 ? insulationMinimumMOhm : tableMinimum(testVoltage);
}

double CheckLimits::strictestMinimum() const
{
    if (insulationMinimumMOhm > 0)
        return insulationMinimumMOhm;
    double minimum = 0;
    for (const InsulationRow &row : InsulationTable)
        minimum = qMax(minimum, row.minimumMOhm);
    return minimum;
}

QList<QPair<double, double>> CheckLimits::tableRows()
{
    QList<QPair<double, double>> rows;
    for (const InsulationRow &row : InsulationTable)
        rows.append({row.testVoltage, row.minimumMOhm});
    return rows;
}
