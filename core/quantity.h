// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringView>

// What a column of a PV string test holds, in the order the report shows the columns. The
// verdict is not among them: the table's own rule finds its column.
enum class Quantity : quint8 {
    RecordNumber,
    Date,
    Time,
    Installation,
    String,
    Modules,
    OpenCircuitVoltage,
    ShortCircuitCurrent,
    InsulationPlus,
    InsulationMinus,
    // One insulation value for both poles together.
    Insulation,
    TestVoltage,
    EarthContinuity,
    Irradiance,
    CellTemperature,
};

inline constexpr int QuantityCount = int(Quantity::CellTemperature) + 1;

// The header names of each quantity, in English and German, and the units the report uses.
struct Quantities
{
    Q_DECLARE_TR_FUNCTIONS(Quantities)

public:
    // The quantity a header names, ignoring case, spaces and a unit in brackets
    // ("Riso- [MOhm]", "U_Prüf (V)"); false when it names none.
    static bool fromHeader(QStringView header, Quantity *quantity);
    // What the mapping compares: lower case, without spaces and without bracketed parts, except
    // that a bracketed sign stays ("Riso (+)" -> "riso+").
    static QString reduced(QStringView header);
    // The unit a header names in brackets or after a slash: "MOhm" for "Riso+ [MOhm]" and
    // "Riso+/MOhm", empty without one.
    static QString unitText(QStringView header);

    // Whether the quantity is a measured number (and so is read as one).
    static bool isMeasured(Quantity quantity);
    // The unit the report gives the quantity in, such as "MΩ"; empty for a count or a name.
    static QString unit(Quantity quantity);
    // The factor from a header's unit to the report's unit: 0.001 for "kOhm" in an insulation
    // column. 1 for an unknown or missing unit, which is taken as the report's own.
    static double scale(Quantity quantity, QStringView unitText);

    // The short column title in the interface language ("Voc", "Modules").
    static QString title(Quantity quantity);
    // The quantity's name in a sentence ("insulation resistance minus to earth").
    static QString name(Quantity quantity);
};
