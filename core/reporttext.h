// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "testreport.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>

// The report's words and figures in the interface language, numbers and dates in the
// convention of the chosen locale (German: decimal comma). Shared by the PDF, the workbook and
// the command line's summary lines, so that all say the same.
class ReportText
{
    Q_DECLARE_TR_FUNCTIONS(ReportText)

public:
    explicit ReportText(const QLocale &locale);

    QLocale locale() const { return numberLocale; }
    // Without group separators: "1000 V", not "1,000 V".
    QString number(double value, int decimals) const;
    // With as many decimals as it takes: "0.5", "1", "2.5".
    QString shortest(double value) const;
    // As measured: ">999" keeps its sign, the decimals stay as the tester wrote them.
    QString measurement(const Measurement &measurement) const;
    // A measured field for a table: the number in the locale's convention, or the text as it
    // stands when it is not a number.
    QString field(const TestReport &report, const TestReport::Record &record,
                  Quantity quantity) const;
    // English dates as 2024-04-08, others in the locale's short form with the whole year.
    QString date(const QDate &date) const;
    // "2024-04-08" or "2024-04-08 to 2024-05-19"; empty without dates.
    QString dateRange(const QDate &first, const QDate &last) const;

    QString finding(const Finding &finding) const;
    // Every finding of the record, in one line.
    QString reasons(const TestReport::Record &record) const;
    static QString status(TestReport::Status status);
    // The checks' result for the record's table row: OK, to check, not met (on a record the
    // tester failed), incomplete, or a dash when its table gives nothing to check.
    static QString checks(const TestReport::Record &record);
    static QString installationName(const QString &name);
    // "HOF-NORD: 25 strings tested: 25 passed, 0 failed, 0 to check, 0 incomplete"
    static QString summaryLine(const QString &installation, const TestReport::Tally &tally);
    // "Voc [V]", or the title alone for a quantity without a unit.
    static QString columnTitle(Quantity quantity);
    // What the checks are and the limits they use, in paragraphs; says so when the data gives
    // nothing to check.
    QStringList checksDescription(const TestReport &report) const;
    // For each source: which of its columns were understood as what, and which not.
    static QStringList understoodColumns(const TestReport::Source &source);

private:
    QLocale numberLocale;
};
