// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "runrecord.h"

#include <QList>

class GoalTable;

// How long the Table view takes for a large reply: 4 MiB of the sample's shape parsed and
// shown in the real table view, beside reading the same file from the disk; then how long
// the window stalls while the user types a word into the filter of that table.
namespace TableFigure {

inline constexpr int Runs = 5;
inline constexpr int TimeoutMs = 60000;

// One measured run, in the run's own process.
RunRecord run();
// The figure's row from the runs.
void judge(const QList<RunRecord> &runs, GoalTable *table);

} // namespace TableFigure
