// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "measurement.h"
#include "quantity.h"

// One reason a record stands out: the tester's own fail, a missing measurement, or a check of
// the report's own that it does not meet. It holds the figures; ReportText puts them in words
// in the language and number convention of the report.
struct Finding
{
    enum class Kind : quint8 {
        TesterFailed,
        // A measurement the table has a column for is empty or not a number.
        Missing,
        // Below the minimum for its test voltage.
        InsulationLow,
        // The open-circuit voltage per module strays from the installation's median.
        VocDeviation,
        ReversedPolarity,
    };

    Kind kind = Kind::TesterFailed;
    // Missing and InsulationLow: which measurement.
    Quantity quantity = Quantity::OpenCircuitVoltage;
    // The measurement as read (InsulationLow, ReversedPolarity).
    Measurement measured;
    // InsulationLow: the minimum in MΩ; VocDeviation: the installation's median per module.
    double limit = 0;
    // InsulationLow: the test voltage the minimum is for; 0 when it could not be told.
    double testVoltage = 0;
    // InsulationLow: the test voltage comes from the system voltage, Voc × 1.25, the record
    // giving none.
    bool testVoltageDerived = false;
    double systemVoltage = 0;
    // InsulationLow: the minimum is the user's, not the table's.
    bool minimumSet = false;
    // VocDeviation: the string's voltage per module and how far it is off, in percent.
    double perModule = 0;
    double deviationPercent = 0;
    double tolerancePercent = 0;

    // A check of the report's own that the record does not meet.
    bool failsCheck() const { return kind != Kind::TesterFailed && kind != Kind::Missing; }
};
