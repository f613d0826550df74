// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resulttable.h"

#include <QAbstractTableModel>
#include <QIcon>

// The records of a ResultTable for a table view. With a result column, a narrow first column
// marks the failed records with an icon and a word, and their rows are tinted as well, so the
// mark reads without colour too.
class ResultTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ResultTableModel(QObject *parent = nullptr);

    void setTable(const ResultTable &table);
    const ResultTable &table() const { return records; }

    // The table's column behind a column of the model, or -1 for the mark column.
    int tableColumn(int modelColumn) const;
    bool hasMarkColumn() const { return records.hasVerdicts(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    ResultTable records;
    QIcon failedIcon;
};
