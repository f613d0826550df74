// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemhelp.h"

QString SystemHelp::portOption()
{
    // The stable path named here is the last field that 'list' prints, so the two help texts point
    // to the same names.
    return tr("The port to download from: a name as 'list' shows it, a device path "
              "(such as a stable path below /dev/serial/by-id), or auto for the only "
              "USB or Bluetooth serial adapter present, waiting for one to be plugged "
              "in when there is none.");
}

QString SystemHelp::stopRequests()
{
    return tr("Ctrl-C, SIGTERM or SIGHUP");
}
