// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// The serial line as the program has set it up, seen from the tester's end.
struct LineSettings
{
    int baudRate = 0;
    int dataBits = 0;
    // 'N' none, 'E' even, 'O' odd, 'M' mark, 'S' space.
    char parity = 'N';
    int stopBits = 0;
    bool hardwareFlowControl = false;
    bool softwareFlowControl = false;
    // What the program's side of the line would do to the bytes it receives or sends, for
    // example "echo" or "CR to LF"; empty on a raw line.
    QStringList byteProcessing;

    // 9600 baud, 8 data bits, no parity, 1 stop bit, no flow control, bytes untouched: the
    // only line on which the tester's reply arrives as it was sent.
    bool suitsTester() const;
    // For example "9600 baud, 8 data bits, no parity, 1 stop bit".
    QString describe() const;
};

Q_DECLARE_METATYPE(LineSettings)
