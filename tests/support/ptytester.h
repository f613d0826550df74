// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

struct termios;

// The tester's end of a pseudo-terminal. The program under test opens the slave by its path,
// exactly as it would open a USB-to-serial adapter; the test reads and writes the master.
class PtyTester
{
public:
    PtyTester();
    ~PtyTester();

    PtyTester(const PtyTester &) = delete;
    PtyTester &operator=(const PtyTester &) = delete;

    bool isOpen() const;
    QString slavePath() const;
    int masterFd() const;
    // Why the pair could not be opened, or why the last send/read failed.
    QString errorString() const;

    // Writes all bytes, waiting while the line's buffer is full.
    bool send(const QByteArray &bytes);
    // Takes what the program has sent so far without waiting; it is also kept in received().
    QByteArray readAvailable();
    // Keeps reading until received() contains expected or the time is up.
    bool waitForReceived(const QByteArray &expected, int timeoutMs);
    // Keeps reading until received() holds at least count bytes or the time is up.
    bool waitForReceivedCount(int count, int timeoutMs);
    QByteArray received() const;
    void clearReceived();

    // The line settings the program set: on Linux tcgetattr on the master reports the slave's.
    bool slaveTermios(struct termios *out) const;

    // Closes the master: for the program the far end is gone, as after an adapter is unplugged.
    void hangUp();

private:
    bool readSome(int waitMs);
    bool waitUntil(const std::function<bool()> &done, int timeoutMs);

    int master = -1;
    QString slaveDevicePath;
    QString error;
    QByteArray receivedBytes;
};
