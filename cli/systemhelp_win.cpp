// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemhelp.h"

QString SystemHelp::portOption()
{
    // Windows has no stable paths for adapters; its COM names are what the user knows.
    return tr("The port to download from: a COM port as 'list' shows it, such as COM3, or "
              "auto for the only USB or Bluetooth serial adapter present, waiting for one to "
              "be plugged in when there is none.");
}

QString SystemHelp::stopRequests()
{
    // The console control events that the stop-request watcher hears.
    return tr("Ctrl-C, Ctrl-Break or closing the console");
}
