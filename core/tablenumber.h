// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

// A measurement as testers write it: an optional comparison sign (">999" for a reading beyond
// the range), an optional sign, digits with one decimal separator, an optional exponent.
namespace TableNumber {

// Whether text is such a number; value (when given) receives it without the comparison sign.
// The decimal separator is the full stop, and also the comma when decimalComma is set.
bool parse(QByteArrayView text, bool decimalComma, double *value = nullptr);

} // namespace TableNumber
