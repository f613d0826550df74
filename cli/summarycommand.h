// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QStringList>

// `raduz-lumadex-cli summary FILE...`: for each file the table's summary line, then every
// failed record as its line stands in the file. Several files each get a block that starts
// with the file's name.
class SummaryCommand
{
    Q_DECLARE_TR_FUNCTIONS(SummaryCommand)

public:
    // The exit status: 0, or 4 when a file could not be read or standard output not written;
    // the other files are still summarised.
    static int run(const QStringList &files);
};
