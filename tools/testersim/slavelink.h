// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A symbolic link at a fixed path that follows the slave side of the simulated line, so that
// a program can be pointed at one name while the line itself is replaced after a hang-up.
class SlaveLink
{
public:
    explicit SlaveLink(const QString &linkPath = QString());
    ~SlaveLink();

    SlaveLink(const SlaveLink &) = delete;
    SlaveLink &operator=(const SlaveLink &) = delete;

    QString path() const;
    // Points the link at `target`, replacing an earlier link but never any other file.
    bool pointAt(const QString &target);
    // Removes the link if it still points where this object put it.
    void remove();
    QString errorString() const;

private:
    QString linkPath;
    QString pointedAt;
    QString error;
};
