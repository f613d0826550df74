// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Records every message of the toolkit's debug output (from any thread) while it exists, and
// passes each on to the handler that was installed before. One at a time.
class MessageLog
{
public:
    MessageLog();
    ~MessageLog();

    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    QStringList messages() const;
    // How many recorded messages are exactly this text.
    int count(const QString &message) const;
    void clear();
};
