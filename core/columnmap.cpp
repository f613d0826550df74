// SPDX-License-Identifier: GPL-3.0-or-later
#include "columnmap.h"

#include "resulttable.h"

ColumnMap ColumnMap::of(const ResultTable &table)
{
    ColumnMap map;
    // -1 marks a quantity that no column holds, and 1.0 leaves a value unscaled, until a column
    // claims the quantity.
    map.columns.fill(-1);
    map.scales.fill(1.0);
    for (int column = 0; column < table.columnCount(); ++column) {
        if (column == table.verdictColumn())
            continue;
        Quantity quantity = Quantity::RecordNumber;
        // A column stays unmapped when the table has no header, its name names no quantity, or an
        // earlier column already took that quantity, so the first one wins.
        if (!table.hasHeader() || !Quantities::fromHeader(table.columnName(column), &quantity) ||
            map.has(quantity)) {
            map.others.append(column);
            continue;
        }
        const std::size_t index = std::size_t(quantity);
        map.columns[index] = column;
        map.scales[index] =
            Quantities::scale(quantity, Quantities::unitText(table.columnName(column)));
        ++map.mappedCount;
    }
    return map;
}
