// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>

// Starts the window program as a desktop menu would, with a home of its own below
// scratchDirectory, offscreen, with the probe plugin loaded, and collects what the probe saw.
struct ProbedRun
{
    int exitCode = -1;
    QString standardError;
    // What the probe reported, keyed "stage/key".
    QMap<QString, QString> report;
    QString settingsFile;

    // probe tells the probe what to answer at the first start (see probe/probe.h). False when
    // the program could not be started or did not end.
    bool run(const QString &program, const QString &workDirectory, const QString &probe,
             const QString &scratchDirectory);
};
