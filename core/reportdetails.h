// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

// What a report says about the job beyond the measurements: asked in the window's Report
// dialog or read from the command line's details file. Empty fields stay empty on the report,
// to be filled in by hand.
struct ReportDetails
{
    QString client;
    QString siteAddress;
    QString installer; // the installer's company
    QString inspector;
    // Taken from the tester's notes ("PV INSTALLATION TESTER") when empty.
    QString instrument;
    // Taken from the tester's notes ("SN 20417733") when empty.
    QString serialNumber;
    QString remarks;
    // Today when not set.
    QDate reportDate;
};
