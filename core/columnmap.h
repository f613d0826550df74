// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quantity.h"

#include <QList>

#include <array>

class ResultTable;

// Which of a table's columns holds which quantity, found by the header names. The first column
// that names a quantity holds it; the other columns, apart from the verdict's, are kept and
// shown as they stand. A table without a header maps nothing.
class ColumnMap
{
public:
    static ColumnMap of(const ResultTable &table);

    // The column of a quantity, or -1.
    int column(Quantity quantity) const { return columns.at(std::size_t(quantity)); }
    bool has(Quantity quantity) const { return column(quantity) >= 0; }
    // The factor from the column's unit to the report's unit (see Quantities::scale).
    double scale(Quantity quantity) const { return scales.at(std::size_t(quantity)); }
    // Whether any quantity was found.
    bool isEmpty() const { return mappedCount == 0; }
    // The columns that hold neither a quantity nor the verdict, in the table's order.
    QList<int> unmapped() const { return others; }

private:
    std::array<int, QuantityCount> columns{};
    std::array<double, QuantityCount> scales{};
    int mappedCount = 0;
    QList<int> others;
};
