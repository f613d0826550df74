// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tableorder.h"

#include <QBitArray>
#include <QSortFilterProxyModel>

#include <memory>

class ResultTable;
class ResultTableModel;

// Which records of a ResultTableModel are shown, and in which order: rows that contain the
// filter text in any column, optionally only the failed ones, sorted by the clicked column.
// Matching the text reads every field of every record, which for a large table takes longer
// than a keystroke may; match() does it away from the model, and setMatches() only shows the
// outcome.
class ResultTableFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ResultTableFilter(ResultTableModel *source, QObject *parent = nullptr);

    // The rows of `table` that contain `text` in a field, ignoring case; all rows for an empty
    // text. Safe on any thread: it only reads the table.
    static QBitArray match(const ResultTable &table, const QString &text);
    // Shows the rows that `rows`, the outcome of match() for `text` on the current table, marks.
    void setMatches(const QString &text, const QBitArray &rows);
    // Matches on the spot: for small tables and tests.
    void setFilterText(const QString &text);
    QString filterText() const { return matchedText; }

    void setOnlyFailed(bool onlyFailed);
    bool isOnlyFailed() const { return onlyFailed; }
    bool isFiltering() const { return !matchedText.isEmpty() || onlyFailed; }

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // Rebuilds the shown rows in one pass. The toolkit's own re-filtering removes and inserts
    // every changed run of rows on its own, which costs time in the square of the runs: seconds
    // for a filter that leaves every other record of a large table.
    void refilter();

    ResultTableModel *records;
    QString matchedText;
    // One bit per record of the table; empty while no text is matched.
    QBitArray matches;
    bool onlyFailed = false;
    // Keys of the column sorted by; made when a column is chosen, not at every comparison.
    std::unique_ptr<TableOrder> order;
    int orderColumn = -1;
};
