// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

// The parts of the command line's help that name what each system has: how its ports are
// named, and how a program is asked to stop. One version per system.
struct SystemHelp
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // The description of --port.
    static QString portOption();
    // The requests to stop that end a download with status 130, such as "Ctrl-C".
    static QString stopRequests();
};
