// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "runrecord.h"

#include <QList>

class GoalTable;

// How long the test report takes for 2,000 records of the sample's shape: the PDF and the
// Excel workbook, each from the file's bytes to the written file, beside reading the same file
// from the disk.
namespace ReportFigure {

inline constexpr int Runs = 5;
inline constexpr int TimeoutMs = 60000;

// One measured run, in the run's own process.
RunRecord run();
// The figure's rows from the runs.
void judge(const QList<RunRecord> &runs, GoalTable *table);

} // namespace ReportFigure
