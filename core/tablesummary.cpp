// SPDX-License-Identifier: GPL-3.0-or-later
#include "tablesummary.h"

#include "resulttable.h"

QString TableSummary::text(const ResultTable &table)
{
    // Empty or binary data ends here with its reason; only text goes on to look for a table.
    switch (table.content()) {
    case DataContent::Empty:
        return tr("The data is empty.");
    case DataContent::Binary:
        return tr("The data is not text: it holds many NUL or control bytes.");
    case DataContent::Text:
        break;
    }
    if (!table.hasTable())
        return tr("The data has no table shape.");

    const ResultTable::Counts counts = table.counts();
    const QString records = tr("%n records", "table summary", counts.records);
    // Without a verdict column only the record count is given.
    if (!table.hasVerdicts())
        return records;
    // The multi-argument arg fills %1 to %4 in one pass, and %n picks each count's plural form.
    return tr("%1: %2, %3, %4", "table summary: records, passed, failed, other")
        .arg(records, tr("%n passed", "table summary", counts.passed),
             tr("%n failed", "table summary", counts.failed),
             tr("%n other", "table summary", counts.other));
}
