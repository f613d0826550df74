// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

// The words in which the window and the command-line downloader say that a port could not
// be opened: the headline, and what the system's reason means for the user.
struct OpenFailure
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // Asks to check the device only where that may help: not for a port that another program
    // holds or that the user may not use.
    static QString message(int systemErrorCode);
    // portPath is the path that was opened; systemErrorCode the serial device's error code.
    static QString explanation(const QString &portPath, int systemErrorCode);

private:
    // What to do when the system refuses the user the port, and when the port is not there;
    // each system has its own remedies.
    static QString permissionAdvice(const QString &portPath);
    static QString missingAdvice(const QString &portPath);
};
