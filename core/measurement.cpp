// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement.h"

#include "tablenumber.h"

#include <cmath>

Measurement Measurement::read(QByteArrayView field, bool decimalComma, double scale)
{
    Measurement measurement;
    const QByteArrayView text = field.trimmed();
    // Trimming first means a field of only spaces counts as absent; a present field that is not a
    // number returns here with numeric still false.
    measurement.present = !text.isEmpty();
    double value = 0;
    if (!TableNumber::parse(text, decimalComma, &value))
        return measurement;

    measurement.numeric = true;
    measurement.value = value * scale;
    if (text.startsWith('>') || text.startsWith("\xe2\x89\xa5"))
        measurement.bound = Bound::Above;
    else if (text.startsWith('<') || text.startsWith("\xe2\x89\xa4"))
        measurement.bound = Bound::Below;

    // The full stop is looked for first and the comma only under a decimal comma; digits are
    // counted until the first non-digit.
    qsizetype separator = text.indexOf('.');
    if (separator < 0 && decimalComma)
        separator = text.indexOf(',');
    int decimals = 0;
    if (separator >= 0) {
        for (qsizetype i = separator + 1; i < text.size() && text.at(i) >= '0' && text.at(i) <= '9';
             ++i)
            ++decimals;
    }
    // A smaller unit moves the decimals along: 650 kOhm are 0.650 MOhm.
    const int shift = int(std::lround(-std::log10(scale)));
    measurement.decimals = qMax(0, decimals + shift);
    return measurement;
}
