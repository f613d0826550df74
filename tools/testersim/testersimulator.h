// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "linesettings.h"
#include "simulatorsettings.h"
#include "transferreport.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QString>

class SimulatorThread;

// Plays the tester on the master side of a pseudo-terminal. The line is served by a thread of
// its own, so that a busy event loop in the same process cannot disturb its timing; what it
// notices is signalled here on the thread this object lives in, in the order it happened.
class TesterSimulator : public QObject
{
    Q_OBJECT

public:
    explicit TesterSimulator(const SimulatorSettings &settings, QObject *parent = nullptr);
    // Stops the simulation and waits for its thread.
    ~TesterSimulator() override;

    // Opens the line and points the link at it; call once, before start().
    bool openLine();
    // Serves the open line until stop(), a failure, or the end of the only reply with `once`.
    void start();
    bool isFinished() const;
    bool wait(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

    // The slave side for the program to open; a new one after each hang-up.
    QString slavePath() const;
    QString errorString() const;
    // Every reply that has ended so far, in order; up to date before transferFinished arrives.
    QList<TransferReport> reports() const;

public slots:
    // Ends the simulation soon, also in the middle of a reply; safe from any thread.
    void stop();

signals:
    // At the start, and with a new path after each hang-up.
    void lineOpened(const QString &slavePath);
    void lineInUse(bool inUse);
    void commandReceived(const QByteArray &command);
    // Bytes that are no command: the first of them as they came, and how many came in all
    // since the last report. However many arrive, about one report a second goes out.
    void unexpectedInput(const QByteArray &shown, qint64 total);
    void requestIgnored(const QString &reason);
    // The line as the program had set it up when its data request arrived.
    void lineChecked(const LineSettings &settings);
    void transferStarted(qint64 replySize);
    void transferFinished(const TransferReport &report);
    // The simulation ended on a failure of the line.
    void failed(const QString &message);
    // The simulation has ended; after every other signal.
    void finished();

private:
    SimulatorThread *simulatorThread;
};
