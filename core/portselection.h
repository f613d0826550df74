// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "portinfo.h"

#include <QList>
#include <QString>
#include <QStringList>

// Which port to offer when the list of ports is built again, and which one `--port auto`
// takes: the rules the window and the command line share.
namespace PortSelection {

struct Situation
{
    QString currentName;        // the port chosen before the rebuild, empty when none was
    QString rememberedIdentity; // the stable identity of the adapter the user chose last
    QString storedName;         // the port name kept in the settings store
    QStringList appeared;       // ports that plug-in detection saw appear since the last list
};

// The index in ports to select, -1 only when ports is empty. In this order: the remembered
// adapter when it has just appeared again; a USB or Bluetooth adapter that is the only port
// just plugged in, when the current port is a built-in UART or is gone; otherwise the current
// port while it is there; else the remembered adapter, whatever name it has now; else the
// first adapter that appeared; else the stored port name; else the first port.
int choose(const QList<PortInfo> &ports, const Situation &situation);

// The ports that are USB or Bluetooth serial adapters, in list order.
QList<PortInfo> adapters(const QList<PortInfo> &ports);

} // namespace PortSelection
