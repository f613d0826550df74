#pragma once

#include "tableorder.h"

#include <QSortFilterProxyModel>

#include <memory>

class ResultTableModel;

// Which records of a ResultTableModel are shown, and in which order: rows that contain the
// filter text in any column, optionally only the failed ones, sorted by the clicked column.
class ResultTableFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ResultTableFilter(ResultTableModel *source, QObject *parent = nullptr);

    void setFilterText(const QString &text);
    void setOnlyFailed(bool onlyFailed);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    ResultTableModel *records;
    QString filterText;
    bool onlyFailed = false;
    // Keys of the column sorted by; made when a column is chosen, not at every comparison.
    std::unique_ptr<TableOrder> order;
    int orderColumn = -1;
};
