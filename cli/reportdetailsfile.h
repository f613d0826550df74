// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checklimits.h"
#include "reportdetails.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The `report` command's details file: one "key = value" per line, in UTF-8, optionally below
// a [report] line; blank lines and lines starting with # or ; are comments. A value may stand
// in double quotes; \n in it starts a new line. The keys are in keys().
//
// Read here rather than with the toolkit's settings reader, which splits a value at its commas
// ("Hofweg 3, 12345 Dorf") and reads percent signs as escapes.
class ReportDetailsFile
{
    Q_DECLARE_TR_FUNCTIONS(ReportDetailsFile)

public:
    static QStringList keys();
    // Fills details and limits from text; false with the reason (naming the line) when a line
    // is no key = value, the key is unknown, or a number or date is not one.
    static bool parse(const QByteArray &text, ReportDetails *details, CheckLimits *limits,
                      QString *errorString);
};
