// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>

// The limits the report's own checks hold each record to, beside the tester's verdict. The
// tolerance and the insulation minimum can be set by the user; the rest is the table below.
struct CheckLimits
{
    static constexpr double DefaultVocTolerancePercent = 5.0;
    // Voc × 1.25 stands for the system voltage when a record gives no test voltage.
    static constexpr double SystemVoltageFactor = 1.25;

    // How far a string's open-circuit voltage per module may stray from the installation's
    // median per module, in percent either way.
    double vocTolerancePercent = DefaultVocTolerancePercent;
    // One minimum insulation resistance in MΩ for every record; 0 takes it from the table by
    // the test voltage.
    double insulationMinimumMOhm = 0;

    // The minimum insulation resistance in MΩ for a test at testVoltage (see the table).
    static double tableMinimum(double testVoltage);
    // The test voltage of the table's row that a system voltage falls into.
    static double testVoltageForSystem(double systemVoltage);
    // The minimum that holds for a test at testVoltage: the user's, or the table's.
    double insulationMinimum(double testVoltage) const;
    // The strictest minimum: for a record whose test voltage cannot be told.
    double strictestMinimum() const;
    // The table's test voltages, each with its minimum, for telling the reader.
    static QList<QPair<double, double>> tableRows();
};
