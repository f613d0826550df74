// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QStringView>

// What a record's result column says about it.
enum class Verdict : quint8 { Other, Passed, Failed };

namespace Verdicts {

// Reads a result value: PASS, OK, I.O. and the like pass, FAIL, NOK, N.I.O. and the like fail,
// ignoring case and surrounding spaces; anything else is Other. With germanConverted the
// German convention's "I,O," and "N,I,O," count too: converting a file turns their full stops
// into commas.
Verdict read(QByteArrayView value, bool germanConverted);

// Whether a column's header names the result column (Result, Status, Ergebnis, ...).
bool isVerdictHeader(QStringView header);

} // namespace Verdicts
