// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class PortSettings;

// What the photovoltaic tester expects on its serial line.
namespace TesterProtocol {

// Puts the tester into remote mode.
inline constexpr const char RemoteCommand[] = "SYST:REM\r\n";
// Asks for every stored test result.
inline constexpr const char ReadMemoryCommand[] = "MEM:DATA? ALL\r\n";

// A new record with all 22 line settings the tester needs: 9600 baud, 8 data bits, no parity,
// one stop bit, no flow control, DTR and RTS raised. The caller owns it until it hands it
// to a serial device.
PortSettings *createPortSettings();

} // namespace TesterProtocol
