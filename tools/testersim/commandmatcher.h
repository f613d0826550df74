// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

// Picks the tester's two commands out of what arrives on the line, however the program's
// writes are cut into pieces on the way, and sets aside every other byte.
class CommandMatcher
{
public:
    enum class Kind { RemoteMode, DataRequest, Unexpected };

    struct Item
    {
        Kind kind;
        QByteArray bytes;
    };

    static QByteArray remoteModeCommand();
    static QByteArray dataRequestCommand();

    // Adds received bytes and returns what they complete, in arrival order. A tail that could
    // still grow into a command is held back until more bytes arrive or flush() gives up on it.
    QList<Item> feed(const QByteArray &bytes);
    // The held-back tail as unexpected bytes (empty when nothing is held back).
    QByteArray flush();
    bool isHoldingBack() const;

private:
    QByteArray pending;
};
