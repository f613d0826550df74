// SPDX-License-Identifier: GPL-3.0-or-later
#include "openfailure.h"

QString OpenFailure::permissionAdvice(const QString &portPath)
{
    // Rare: Windows lets every user open a free port, and says "access denied" for one that
    // another program holds, which is told as such. What remains is a port locked down on
    // purpose.
    return tr("Windows does not let your user account use the port %1. An administrator must "
              "grant access to it.")
        .arg(portPath);
}

QString OpenFailure::missingAdvice(const QString &portPath)
{
    // An adapter without its driver has no COM port at all.
    return tr("The port %1 is not there. Check that the adapter is plugged in and that its "
              "driver is installed: the Device Manager lists the adapter under \"Ports (COM & "
              "LPT)\" once it is. Then refresh the list of ports.")
        .arg(portPath);
}
