// SPDX-License-Identifier: GPL-3.0-or-later
#include "testersimulator.h"

#include "simulatorthread.h"

// The thread is a child of this object and lives in its thread, which makes every connection below
// queued.
TesterSimulator::TesterSimulator(const SimulatorSettings &settings, QObject *parent)
    : QObject(parent), simulatorThread(new SimulatorThread(settings, this))
{
    // Emitted on the simulator's thread to a receiver of this one, so all are queued.
    connect(simulatorThread, &SimulatorThread::lineOpened, this, &TesterSimulator::lineOpened);
    connect(simulatorThread, &SimulatorThread::lineInUse, this, &TesterSimulator::lineInUse);
    connect(simulatorThread, &SimulatorThread::commandReceived, this,
            &TesterSimulator::commandReceived);
    connect(simulatorThread, &SimulatorThread::unexpectedInput, this,
            &TesterSimulator::unexpectedInput);
    connect(simulatorThread, &SimulatorThread::requestIgnored, this,
            &TesterSimulator::requestIgnored);
    connect(simulatorThread, &SimulatorThread::lineChecked, this, &TesterSimulator::lineChecked);
    connect(simulatorThread, &SimulatorThread::transferStarted, this,
            &TesterSimulator::transferStarted);
    connect(simulatorThread, &SimulatorThread::transferFinished, this,
            &TesterSimulator::transferFinished);
    connect(simulatorThread, &SimulatorThread::failed, this, &TesterSimulator::failed);
    // QThread::finished comes after run() has returned and is queued behind everything run()
    // emitted, so finished() arrives last.
    connect(simulatorThread, &QThread::finished, this, &TesterSimulator::finished);
}

TesterSimulator::~TesterSimulator()
{
    // The thread must have ended before the QObject destructor deletes it as a child.
    simulatorThread->stop();
    simulatorThread->wait();
}

bool TesterSimulator::openLine()
{
    // Must come before start(): run() fails with "The line is not open" otherwise.
    return simulatorThread->openLine();
}

void TesterSimulator::start()
{
    simulatorThread->start();
}

bool TesterSimulator::isFinished() const
{
    return simulatorThread->isFinished();
}

bool TesterSimulator::wait(QDeadlineTimer deadline)
{
    // False when the deadline passes before the thread has ended.
    return simulatorThread->wait(deadline);
}

QString TesterSimulator::slavePath() const
{
    return simulatorThread->slavePath();
}

QString TesterSimulator::errorString() const
{
    return simulatorThread->errorString();
}

QList<TransferReport> TesterSimulator::reports() const
{
    // Each report is added under the thread's mutex before transferFinished is emitted, so it is
    // already here when that signal arrives.
    return simulatorThread->reports();
}

void TesterSimulator::stop()
{
    // Ends the thread's wait on the line at once, so the reply in progress ends as Stopped.
    simulatorThread->stop();
}
