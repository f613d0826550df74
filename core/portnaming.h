// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "portinfo.h"

#include <QString>

// How a port is shown and recognised, alike in the window and on the command line.
namespace PortNaming {

// The port name and what the port is, such as "ttyUSB0 — FT232R USB UART (FTDI)"; the bare
// name when nothing more is known. Control characters are escaped as in a listing field.
QString displayName(const PortInfo &info);

// VID:PID as two four-digit lower-case hexadecimal numbers; empty unless both are known.
QString usbIds(const PortInfo &info);

// What recognises an adapter whatever name the system gives it this time: VID:PID plus its
// serial number when it reports one, else its stable path's name. Empty for ports that have
// neither, such as built-in UARTs, which are recognised by their name instead.
QString stableIdentity(const PortInfo &info);

// A USB or Bluetooth serial adapter, which a user plugs in and takes away: found on one of
// those buses, or carrying USB IDs.
bool isAdapter(const PortInfo &info);

// A serial port of the machine itself (on the board or a card): known to the system, but not
// an adapter. A path the user typed is neither.
bool isBuiltIn(const PortInfo &info);

// A field's text with every control character written out, so that one record always stays
// on one line and tab-separated fields stay apart: tab as \t, line feed as \n, a backslash as
// \\ (so the escapes cannot be confused with the text), any other as \xHH, and so is a byte of
// a system name that is not UTF-8 (see SystemName).
QString escapeField(const QString &text);

} // namespace PortNaming
