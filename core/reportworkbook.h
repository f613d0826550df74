// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reportdetails.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QString>

class TestReport;

// The report's records as an Excel workbook (.xlsx) for whoever keeps the figures in a
// spreadsheet: a sheet of records with numbers as numbers and dates as dates (Excel shows them
// in the reader's own convention), a bold frozen header row with a filter, failed rows red and
// rows to check amber; a second sheet with the details, the summary and the findings. Texts in
// the installed interface language, the numbers inside them in the locale's convention.
//
// Only reportworkbook.cpp knows the library that writes the file (libxlsxwriter), so another
// system's build links its own copy of it and nothing else changes.
class ReportWorkbook
{
    Q_DECLARE_TR_FUNCTIONS(ReportWorkbook)

public:
    // The workbook's bytes, or false with the reason.
    static bool write(const TestReport &report, const ReportDetails &details, const QLocale &locale,
                      QByteArray *workbook, QString *errorString);
};
