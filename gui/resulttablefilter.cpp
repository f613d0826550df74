// SPDX-License-Identifier: GPL-3.0-or-later
#include "resulttablefilter.h"

#include "resulttablemodel.h"

// The model is kept for its table, its verdicts and its column mapping, which filtering and
// sorting read.
ResultTableFilter::ResultTableFilter(ResultTableModel *source, QObject *parent)
    : QSortFilterProxyModel(parent), records(source)
{
    setSourceModel(source);
    // The keys and the matches belong to the table they were made from, and a new table is
    // shown whole.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // These members are cleared without a refilter, because the model reset rebuilds the rows
        // anyway. Since matchedText is cleared, the same text typed again after a reset is matched
        // anew.
        order.reset();
        orderColumn = -1;
        matchedText.clear();
        matches.clear();
        onlyFailed = false;
    });
}

// Each row stops at its first matching field. An empty text returns an empty array, which
// filterAcceptsRow never tests because matchedText is then empty too.
QBitArray ResultTableFilter::match(const ResultTable &table, const QString &text)
{
    if (text.isEmpty())
        return QBitArray();
    QBitArray rows(table.rowCount());
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            if (table.field(row, column).contains(text, Qt::CaseInsensitive)) {
                rows.setBit(row);
                break;
            }
        }
    }
    return rows;
}

void ResultTableFilter::setMatches(const QString &text, const QBitArray &rows)
{
    // An unchanged text changes nothing, so repeating the same outcome does not rebuild the rows.
    if (text == matchedText)
        return;
    matchedText = text;
    matches = text.isEmpty() ? QBitArray() : rows;
    refilter();
}

void ResultTableFilter::setFilterText(const QString &text)
{
    setMatches(text, match(records->table(), text));
}

void ResultTableFilter::setOnlyFailed(bool only)
{
    if (only == onlyFailed)
        return;
    onlyFailed = only;
    refilter();
}

void ResultTableFilter::refilter()
{
    invalidate();
}

void ResultTableFilter::sort(int column, Qt::SortOrder sortOrder)
{
    // No sort (column -1) and the mark column both map to -1 and build no keys.
    const int tableColumn = column < 0 ? -1 : records->tableColumn(column);
    // Keys are built only when the sorted column changes. Toggling ascending and descending on the
    // same column reuses them.
    if (tableColumn >= 0 && (!order || orderColumn != tableColumn)) {
        order = std::make_unique<TableOrder>(records->table(), tableColumn);
        orderColumn = tableColumn;
    }
    QSortFilterProxyModel::sort(column, sortOrder);
}

bool ResultTableFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    // "Only failed" is tested first and drops a row whatever its text.
    if (onlyFailed && records->table().verdict(sourceRow) != Verdict::Failed)
        return false;
    return matchedText.isEmpty() || matches.testBit(sourceRow);
}

bool ResultTableFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int tableColumn = records->tableColumn(left.column());
    if (tableColumn < 0) {
        // The mark column: failed records first, then the rest.
        const auto rank = [this](int row) {
            return records->table().verdict(row) == Verdict::Failed ? 0 : 1;
        };
        return rank(left.row()) < rank(right.row());
    }
    // Without keys for this column, rows keep their order in the data.
    if (order && orderColumn == tableColumn)
        return order->lessThan(left.row(), right.row());
    return left.row() < right.row();
}
