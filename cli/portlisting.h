// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "portinfo.h"

#include <QList>
#include <QString>
#include <QStringList>

// The lines of `raduz-lumadex-cli list`: one per port, fields separated by tabs so that
// scripts can cut them apart even though friendly names contain spaces.
namespace PortListing {

// Port name, device path, friendly name, VID:PID as two four-digit lower-case hexadecimal
// numbers and the stable path. A field that is unknown stays empty, so every line has the
// same number of fields; control characters inside a field are escaped, so a port is always
// one line.
QString line(const PortInfo &info);

QStringList lines(const QList<PortInfo> &ports);

// The lines for the ports present right now.
QStringList presentPorts();

} // namespace PortListing
