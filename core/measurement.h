// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

// A measured value as a record holds it: a number with the decimals it was written with, and
// whether the tester gave only a bound (">999" for a reading beyond its range).
struct Measurement
{
    enum class Bound : quint8 {
        Exact,
        Above, // ">999", "≥999"
        Below, // "<0.1", "≤0.1"
    };

    // The field is not empty.
    bool present = false;
    // The field is a number; value, bound and decimals are set only then.
    bool numeric = false;
    Bound bound = Bound::Exact;
    double value = 0;
    // Digits after the decimal separator, after scaling: "673.0" in kilo-ohms given as
    // megaohms has four.
    int decimals = 0;

    // The field read with the table's decimal separator, times scale (a unit's factor).
    static Measurement read(QByteArrayView field, bool decimalComma, double scale = 1.0);
};
