// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Sends the process's standard error stream (file descriptor 2) into a temporary file while it
// exists, so a test can check exactly what was written there. One at a time.
class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();

    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    bool isActive() const;
    // Everything written to the stream since the capture began.
    QByteArray text() const;
    // Ends the capture early; text() still returns what was captured.
    void restore();

private:
    int savedFd = -1;
    int captureFd = -1;
};
