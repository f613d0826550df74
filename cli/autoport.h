// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "portinfo.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>

class PortWatcher;
class QTimer;

// `--port auto`: the only USB or Bluetooth serial adapter present. With none it waits for one
// to be plugged in, for at most a given time; with several it refuses, since guessing could
// talk to the wrong device.
class AutoPort : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { Idle, Waiting, Found, NoneInTime, Several };

    explicit AutoPort(QObject *parent = nullptr);

    // Looks at the present ports: Found or Several at once, else Waiting until finished().
    // limitMs bounds the wait; negative waits for ever.
    Outcome start(int limitMs);

    Outcome outcome() const { return result; }
    // The adapter found; with Several, the first of them.
    PortInfo port() const { return candidates.value(0); }
    // The adapters present when the choice was made.
    const QList<PortInfo> &adapters() const { return candidates; }
    // How long the wait for an adapter took.
    qint64 elapsedMilliseconds() const { return clock.elapsed(); }

signals:
    void finished(AutoPort::Outcome outcome);

private:
    Outcome decide(const QList<PortInfo> &ports);
    void portsChanged(const QList<PortInfo> &ports);
    void limitReached();
    void finish(Outcome outcome);

    PortWatcher *watcher = nullptr;
    QTimer *limitTimer = nullptr;
    QElapsedTimer clock;
    QList<PortInfo> candidates;
    Outcome result = Outcome::Idle;
};
