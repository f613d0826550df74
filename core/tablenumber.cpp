// SPDX-License-Identifier: GPL-3.0-or-later
#include "tablenumber.h"

#include <QByteArray>

namespace TableNumber {

namespace {

bool isDigit(char c)
{
    // Only ASCII digits count.
    return c >= '0' && c <= '9';
}

// The comparison signs; "≥" and "≤" in UTF-8.
QByteArrayView withoutComparison(QByteArrayView text)
{
    // One comparison sign is dropped along with the spaces after it, so "> 999" reads as 999.
    if (text.startsWith('>') || text.startsWith('<'))
        return text.sliced(1).trimmed();
    if (text.startsWith("\xe2\x89\xa5") || text.startsWith("\xe2\x89\xa4"))
        return text.sliced(3).trimmed();
    return text;
}

} // namespace

bool parse(QByteArrayView text, bool decimalComma, double *value)
{
    const QByteArrayView number = withoutComparison(text.trimmed());
    const qsizetype size = number.size();
    qsizetype i = 0;
    if (i < size && (number.at(i) == '+' || number.at(i) == '-'))
        ++i;

    int digits = 0;
    bool separatorSeen = false;
    qsizetype separatorAt = -1;
    for (; i < size; ++i) {
        const char c = number.at(i);
        if (isDigit(c)) {
            ++digits;
        } else if (!separatorSeen && (c == '.' || (decimalComma && c == ','))) {
            separatorSeen = true;
            separatorAt = i;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;

    // An exponent needs at least one digit, so "1e" and "1e+" fail.
    if (i < size && (number.at(i) == 'e' || number.at(i) == 'E')) {
        qsizetype j = i + 1;
        if (j < size && (number.at(j) == '+' || number.at(j) == '-'))
            ++j;
        const qsizetype exponentStart = j;
        while (j < size && isDigit(number.at(j)))
            ++j;
        if (j == exponentStart)
            return false;
        i = j;
    }
    // Any trailing text rejects the whole field, for example "12 V".
    if (i != size)
        return false;

    if (value) {
        QByteArray plain = number.toByteArray();
        if (separatorAt >= 0)
            plain[separatorAt] = '.';
        *value = plain.toDouble();
    }
    return true;
}

} // namespace TableNumber
