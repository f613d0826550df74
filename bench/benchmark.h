// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "runrecord.h"

#include <QList>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class GoalTable;

// Runs every measurement several times, each run in a process of its own with a throw-away
// settings home, repeats the runs that a stall of the simulator made void, and prints the
// medians against their goals.
class Benchmark
{
public:
    // quick: one run of each, for trying the benchmark out; the medians then mean little.
    explicit Benchmark(bool quick = false);

    // Returns 0 when every goal was met, 1 when one was missed, 2 when it could not run.
    int run();

private:
    QList<RunRecord> measure(const QString &scenario, int runs, int timeoutMs);
    RunRecord runChild(const QString &program, const QStringList &arguments, int timeoutMs,
                       const QProcessEnvironment &environment);
    QList<RunRecord> measureStartUp(int runs);
    RunRecord startUpOnce(const QString &program, const QStringList &arguments);
    bool writeLanguageChoice(QString *error) const;
    QProcessEnvironment environment() const;
    void judge(GoalTable *table) const;
    void addBreakdown(GoalTable *table) const;
    void addNoise(GoalTable *table) const;

    bool quick;
    QTemporaryDir home;
    QMap<QString, QList<RunRecord>> records;
    QMap<QString, int> voidRuns;
    QStringList failures;
};
