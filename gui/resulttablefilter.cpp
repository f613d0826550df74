#include "resulttablefilter.h"

#include "resulttablemodel.h"

ResultTableFilter::ResultTableFilter(ResultTableModel *source, QObject *parent)
    : QSortFilterProxyModel(parent), records(source)
{
    setSourceModel(source);
    // The keys belong to the table they were made from.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        order.reset();
        orderColumn = -1;
    });
}

void ResultTableFilter::setFilterText(const QString &text)
{
    if (text == filterText)
        return;
    filterText = text;
    invalidateFilter();
}

void ResultTableFilter::setOnlyFailed(bool only)
{
    if (only == onlyFailed)
        return;
    onlyFailed = only;
    invalidateFilter();
}

void ResultTableFilter::sort(int column, Qt::SortOrder sortOrder)
{
    const int tableColumn = column < 0 ? -1 : records->tableColumn(column);
    if (tableColumn >= 0 && (!order || orderColumn != tableColumn)) {
        order = std::make_unique<TableOrder>(records->table(), tableColumn);
        orderColumn = tableColumn;
    }
    QSortFilterProxyModel::sort(column, sortOrder);
}

bool ResultTableFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const ResultTable &table = records->table();
    if (onlyFailed && table.verdict(sourceRow) != Verdict::Failed)
        return false;
    if (filterText.isEmpty())
        return true;
    for (int column = 0; column < table.columnCount(); ++column) {
        if (table.field(sourceRow, column).contains(filterText, Qt::CaseInsensitive))
            return true;
    }
    return false;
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
    if (order && orderColumn == tableColumn)
        return order->lessThan(left.row(), right.row());
    return left.row() < right.row();
}
