// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "runrecord.h"

#include <QString>
#include <QStringList>

// The measured runs, each in a process of its own so that CPU time and peak memory belong to
// one run only. Each sets up the real main window with a simulated tester in this process and
// returns its figures; "void" is set when the simulator stalled and the run proves nothing.
namespace ChildScenarios {

QStringList names();
// Runs the named scenario; an unknown name gives a record with an error.
RunRecord run(const QString &name);

// The reply sizes, shared with the table that judges the figures.
constexpr qint64 BurstSize = 4 * 1024 * 1024;
constexpr qint64 LongLineSize = 256 * 1024;
constexpr int IdleSeconds = 10;

} // namespace ChildScenarios
