// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "linesettings.h"

#include <QByteArray>
#include <QFlags>
#include <QString>

#include <chrono>

// The master side of a pseudo-terminal: the tester's end of the line. The slave side is left
// to the program under test. Holding it open here as well would keep the line up for good:
// the program could never see the tester hang up, and the simulator could not see the program
// close its end.
class PseudoTerminal
{
public:
    using Clock = std::chrono::steady_clock;

    enum class Event {
        Readable = 0x1,
        Writable = 0x2,
        NoSlave = 0x4, // nobody has the slave side open
        WokenUp = 0x8,
        Failed = 0x10,
    };
    Q_DECLARE_FLAGS(Events, Event)

    enum class ReadStatus { Drained, NoSlave, Failed };

    PseudoTerminal();
    ~PseudoTerminal();

    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // Opens a new pair, dropping any earlier one. The slave side starts closed.
    bool open();
    // Drops the line: the program's side reads a hang-up, and its unread bytes are lost.
    void close();
    bool isOpen() const;
    QString slavePath() const;
    QString errorString() const;

    // Appends every byte the program has sent to `into`, without waiting.
    ReadStatus readAvailable(QByteArray *into);
    // Writes what the line takes without waiting: the count taken (0 when it is full), or -1.
    qint64 write(const char *data, qint64 size);
    // Waits until the line is readable or writable as asked in `interest`, nobody has the
    // slave side open (always reported while the line is watched), wakeUp() is called, or
    // `deadline` passes (no event). With no interest the line is not watched at all.
    Events wait(Events interest, Clock::time_point deadline);
    // Ends the wait() in progress, or else the next one; safe from any thread.
    void wakeUp();

    // The slave side's settings, that is the line as the program has set it up.
    bool lineSettings(LineSettings *out);

private:
    int master = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    QString slaveDevicePath;
    QString error;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PseudoTerminal::Events)
