#include "tablesummary.h"

#include "resulttable.h"

QString TableSummary::text(const ResultTable &table)
{
    if (!table.hasTable())
        return noTable();

    const ResultTable::Counts counts = table.counts();
    const QString records = tr("%n records", "table summary", counts.records);
    if (!table.hasVerdicts())
        return records;
    return tr("%1: %2, %3, %4", "table summary: records, passed, failed, other")
        .arg(records, tr("%n passed", "table summary", counts.passed),
             tr("%n failed", "table summary", counts.failed),
             tr("%n other", "table summary", counts.other));
}

QString TableSummary::noTable()
{
    return tr("The data has no table shape.");
}
