// SPDX-License-Identifier: GPL-3.0-or-later
#include "resulttablemodel.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QPalette>
#include <QStyle>

namespace {

// A quarter of red over the table's own background: light red behind dark text in a light
// colour scheme, dark red behind light text in a dark one, so the scheme's text stays readable.
QColor failedBackground()
{
    // Each channel moves a quarter of the way to pure red, with integer division. A white base
    // (255,255,255) gives (255,192,192), and a dark base (30,30,30) gives (86,23,23).
    const QColor base = QApplication::palette().color(QPalette::Base);
    const auto mix = [](int from, int to) { return from + (to - from) / 4; };
    return QColor(mix(base.red(), 255), mix(base.green(), 0), mix(base.blue(), 0));
}

} // namespace

// The icon is taken from the style once, at construction, not for each cell.
ResultTableModel::ResultTableModel(QObject *parent)
    : QAbstractTableModel(parent),
      failedIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical))
{
}

void ResultTableModel::setTable(const ResultTable &table)
{
    // The reset lets attached views and the filter drop everything that depended on the old table,
    // before the assignment replaces it.
    beginResetModel();
    records = table;
    endResetModel();
}

int ResultTableModel::tableColumn(int modelColumn) const
{
    // With a mark column, model column 0 maps to -1 and column 1 maps to table column 0. Without
    // one, the numbers are the same.
    return hasMarkColumn() ? modelColumn - 1 : modelColumn;
}

int ResultTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : records.rowCount();
}

int ResultTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return records.columnCount() + (hasMarkColumn() ? 1 : 0);
}

QVariant ResultTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    const int column = tableColumn(index.column());
    // The verdict is read for every role because the background tints every column of a failed
    // row.
    const bool failed = records.verdict(row) == Verdict::Failed;

    switch (role) {
    case Qt::DisplayRole:
        if (column < 0)
            return failed ? tr("failed") : QString();
        return records.field(row, column);
    case Qt::DecorationRole:
        if (column < 0 && failed)
            return failedIcon;
        return QVariant();
    case Qt::BackgroundRole:
        return failed ? QBrush(failedBackground()) : QVariant();
    case Qt::TextAlignmentRole:
        // Numeric columns are right-aligned so their digits line up. The mark column and text
        // columns are left-aligned.
        if (column >= 0 && records.isNumericColumn(column))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    const int column = tableColumn(section);
    return column < 0 ? tr("Mark") : records.columnName(column);
}
