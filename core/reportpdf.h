// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reportdetails.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>

class TestReport;

// The commissioning test report as a PDF document: A4 portrait, the job's details, a summary
// per installation, the findings, a table of every installation's strings with the mapped
// measurements, the tester's verdict and the checks' result, which columns were understood,
// and a signature block. Texts come in the installed interface language, numbers and dates in
// the locale's convention. Made with the toolkit's own PDF writer; needs a QGuiApplication.
class ReportPdf
{
    Q_DECLARE_TR_FUNCTIONS(ReportPdf)

public:
    static QByteArray write(const TestReport &report, const ReportDetails &details,
                            const QLocale &locale);
    // The report's title, also the document's.
    static QString title();
};
