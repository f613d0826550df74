// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checklimits.h"
#include "columnmap.h"
#include "finding.h"
#include "measurement.h"

#include <QList>

#include <array>

// The report's own checks of one record, beside the tester's verdict: every measurement its
// table has a column for is there, the insulation resistance meets the minimum for its test
// voltage, the polarity is right, and the open-circuit voltage per module is within the
// tolerance of its installation's median.
namespace RecordChecks {

using Values = std::array<Measurement, QuantityCount>;

// The measurements whose absence makes a record incomplete.
inline constexpr Quantity Required[] = {Quantity::OpenCircuitVoltage, Quantity::ShortCircuitCurrent,
                                        Quantity::InsulationPlus, Quantity::InsulationMinus,
                                        Quantity::Insulation};

// The record's open-circuit voltage per module (its magnitude, so a reversed string still
// counts); false when it lacks either figure.
bool perModule(const Values &values, const ColumnMap &columns, double *volts);

// The median; the mean of the middle two for an even count. 0 for none.
double median(QList<double> values);

// What the record does not meet: missing measurements first, then the failed checks.
// medianPerModule 0 leaves the voltage check out.
QList<Finding> check(const Values &values, const ColumnMap &columns, double medianPerModule,
                     const CheckLimits &limits);

} // namespace RecordChecks
