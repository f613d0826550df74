// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A second descriptor on a terminal that tells how many received bytes wait unread in it, so
// a test can hold back until its bytes are really queued for the program. Open it before the
// program takes the port exclusively.
class InputProbe
{
public:
    explicit InputProbe(const QString &path);
    ~InputProbe();

    InputProbe(const InputProbe &) = delete;
    InputProbe &operator=(const InputProbe &) = delete;

    bool isOpen() const;
    // The count of unread bytes, -1 when it cannot be had.
    int waiting() const;

private:
    int fd = -1;
};
