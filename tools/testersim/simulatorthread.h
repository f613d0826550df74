// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commandmatcher.h"
#include "gapmeter.h"
#include "linesettings.h"
#include "pseudoterminal.h"
#include "simulatorsettings.h"
#include "slavelink.h"
#include "transferreport.h"
#include "transferschedule.h"
#include "unexpectedinputlog.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

// The tester's side of the line at work: waits for the program's two commands and answers the
// data request with the reply, paced, paused or cut off as the settings say, then waits for
// the next request. Its signals are emitted on its own thread; TesterSimulator hands them on.
class SimulatorThread : public QThread
{
    Q_OBJECT

public:
    explicit SimulatorThread(const SimulatorSettings &settings, QObject *parent = nullptr);
    // Stops the simulation and waits for its thread.
    ~SimulatorThread() override;

    // Opens the line and points the link at it; call once, before start().
    bool openLine();
    // The slave side for the program to open; a new one after each hang-up.
    QString slavePath() const;
    QString errorString() const;
    // Every reply that has ended so far, in order.
    QList<TransferReport> reports() const;

public slots:
    // Ends the simulation soon, also in the middle of a reply; safe from any thread.
    void stop();

signals:
    // At the start, and with a new path after each hang-up.
    void lineOpened(const QString &slavePath);
    void lineInUse(bool inUse);
    void commandReceived(const QByteArray &command);
    // Bytes that are no command: the first of them as they came (UnexpectedInputLog), and how
    // many came in all since the last report.
    void unexpectedInput(const QByteArray &shown, qint64 total);
    void requestIgnored(const QString &reason);
    // The line as the program had set it up when its data request arrived.
    void lineChecked(const LineSettings &settings);
    void transferStarted(qint64 replySize);
    void transferFinished(const TransferReport &report);
    // The simulation ended on a failure of the line.
    void failed(const QString &message);

protected:
    void run() override;

private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { Listening, Delaying, Sending };

    bool hangsUp() const;
    qint64 sendLimit() const;
    Clock::time_point nextDeadline() const;
    void handleInput(const QByteArray &bytes, Clock::time_point now);
    // Reports the unexpected bytes held, when due; at once with force, which keeps them in
    // order with what is reported next.
    void reportUnexpected(Clock::time_point now, bool force);
    void handleDataRequest(Clock::time_point now);
    void setInUse(bool inUse);
    void beginTransfer(Clock::time_point now);
    bool sendDue();
    bool hangUp();
    void finishTransfer(TransferReport::Ending ending);
    void lingerUntilClosed();
    bool adoptLine();
    void fail(const QString &message);

    const SimulatorSettings settings;
    PseudoTerminal terminal;
    SlaveLink link;

    mutable QMutex mutex;
    QString slaveDevicePath;
    QString error;
    QList<TransferReport> finishedReports;

    // Touched by run() only.
    CommandMatcher matcher;
    UnexpectedInputLog unexpected;
    Clock::time_point heldBackSince;
    bool slaveInUse = false;
    bool remoteMode = false;
    bool done = false;
    Phase phase = Phase::Listening;
    Clock::time_point sendAt;
    TransferSchedule schedule;
    GapMeter gaps;
    TransferReport current;
    bool lineFull = false;
    Clock::time_point writableSince;
};
