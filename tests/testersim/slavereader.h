// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>

// The program's end of the simulated line, reduced to what a test needs: it opens the slave
// side with chosen line settings, sends commands and reads the reply, noting when each piece
// arrived.
class SlaveReader
{
public:
    using Clock = std::chrono::steady_clock;

    struct LineSetup
    {
        int baudRate = 9600;
        int dataBits = 8;
        char parity = 'N'; // 'N', 'E' or 'O'
        int stopBits = 1;
        // Echo and line editing on, as a terminal has them; output processing stays off.
        bool cooked = false;
    };

    struct Arrival
    {
        Clock::time_point at;
        // Bytes received in all once this piece had arrived.
        qint64 total;
    };

    SlaveReader() = default;
    ~SlaveReader();

    SlaveReader(const SlaveReader &) = delete;
    SlaveReader &operator=(const SlaveReader &) = delete;

    // Opens with the tester's line: raw, 9600 baud, 8N1.
    bool open(const QString &path);
    bool open(const QString &path, const LineSetup &setup);
    void close();
    QString errorString() const;

    bool send(const QByteArray &bytes);
    // Read until `count` bytes in all have arrived, the line hangs up, or the time is up.
    void readUntilCount(qint64 count, int timeoutMs);
    // Read until nothing has arrived for `silenceMs`, the line hangs up, or the time is up.
    void readUntilSilence(int silenceMs, int timeoutMs);
    // Read until the line hangs up or the time is up.
    void readUntilHangUp(int timeoutMs);

    QByteArray received() const;
    QList<Arrival> arrivals() const;
    bool hungUp() const;

private:
    // Reads what waits, waiting up to `waitMs` for the first byte. False when nothing came.
    bool readSome(int waitMs);

    int fd = -1;
    QString error;
    QByteArray receivedBytes;
    QList<Arrival> pieces;
    bool lineHungUp = false;
};
