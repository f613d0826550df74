// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdict.h"

#include <QByteArray>
#include <QString>

namespace Verdicts {

Verdict read(QByteArrayView value, bool germanConverted)
{
    static const char *const passed[] = {"PASS", "PASSED", "OK", "GOOD", "GUT", "I.O.", "IO"};
    static const char *const failed[] = {"FAIL", "FAILED", "NOK", "NOT OK",
                                         "BAD",  "N.I.O.", "NIO", "ERROR"};

    // simplified() trims the ends and collapses inner runs of white space to one space, so " not
    // ok " becomes "NOT OK" and matches.
    QByteArray word = value.toByteArray().simplified().toUpper();
    // No listed word is longer than eight bytes, so longer values are Other without comparing.
    if (word.isEmpty() || word.size() > 8)
        return Verdict::Other;
    // This turns every comma into a full stop, so "N,I,O," becomes "N.I.O." and fails.
    if (germanConverted)
        word.replace(',', '.');
    for (const char *candidate : passed) {
        if (word == candidate)
            return Verdict::Passed;
    }
    for (const char *candidate : failed) {
        if (word == candidate)
            return Verdict::Failed;
    }
    return Verdict::Other;
}

bool isVerdictHeader(QStringView header)
{
    static const char *const names[] = {"Result",    "Status",   "Verdict",
                                        "Pass/Fail", "Ergebnis", "Bewertung"};
    // Only the ends are trimmed and case ignored, so " ergebnis " counts but "Pass / Fail" does
    // not.
    const QStringView name = header.trimmed();
    for (const char *candidate : names) {
        if (name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace Verdicts
