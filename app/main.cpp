// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopidentity.h"
#include "startup.h"

#include <QApplication>

// Runs the start-up cycles on this application object; their result becomes the process exit
// status.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    DesktopIdentity::apply();
    return runStartUpCycles();
}
