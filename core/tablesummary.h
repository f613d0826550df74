// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

class ResultTable;

// The one line that tells how a table's records came out, as the window and the command line
// show it: "197 records: 186 passed, 11 failed, 0 other", or "197 records" without a result
// column; without a table, why there is none.
struct TableSummary
{
    Q_DECLARE_TR_FUNCTIONS(TableSummary)

public:
    static QString text(const ResultTable &table);
};
