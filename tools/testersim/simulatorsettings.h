// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <chrono>

// How the simulated tester behaves.
struct SimulatorSettings
{
    // What the tester sends in reply to a data request.
    QByteArray reply;
    // Between the data request and the first byte: the user starting the transfer on the tester.
    std::chrono::milliseconds delay{1000};
    // The pace of the reply with 8N1 framing; 0 sends as fast as the line takes the bytes.
    int baudRate = 9600;
    // Delivery as through a USB-to-serial adapter whose latency timer has this period: the bytes
    // come in packets of up to 62 at the timer's ticks (or sooner when a packet is full);
    // 0: each byte as it comes off the line.
    std::chrono::milliseconds usbLatency{0};
    // A pause of `pause` after this many bytes of the reply; negative: no pause.
    qint64 pauseAfter = -1;
    std::chrono::milliseconds pause{0};
    // Drops the line after this many bytes of a reply, as an unplugged adapter does; negative:
    // never.
    qint64 hangUpAfter = -1;
    // Ends the simulation after the first reply, however it ended.
    bool once = false;
    // A symbolic link kept pointing at the current slave side; empty: none.
    QString linkPath;
};
