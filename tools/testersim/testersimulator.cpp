#include "testersimulator.h"

#include "simulatorthread.h"

TesterSimulator::TesterSimulator(const SimulatorSettings &settings, QObject *parent)
    : QObject(parent), m_thread(new SimulatorThread(settings, this))
{
    // Emitted on the simulator's thread to a receiver of this one, so all are queued.
    connect(m_thread, &SimulatorThread::lineOpened, this, &TesterSimulator::lineOpened);
    connect(m_thread, &SimulatorThread::lineInUse, this, &TesterSimulator::lineInUse);
    connect(m_thread, &SimulatorThread::commandReceived, this, &TesterSimulator::commandReceived);
    connect(m_thread, &SimulatorThread::unexpectedInput, this, &TesterSimulator::unexpectedInput);
    connect(m_thread, &SimulatorThread::requestIgnored, this, &TesterSimulator::requestIgnored);
    connect(m_thread, &SimulatorThread::lineChecked, this, &TesterSimulator::lineChecked);
    connect(m_thread, &SimulatorThread::transferStarted, this, &TesterSimulator::transferStarted);
    connect(m_thread, &SimulatorThread::transferFinished, this,
            &TesterSimulator::transferFinished);
    connect(m_thread, &SimulatorThread::failed, this, &TesterSimulator::failed);
    connect(m_thread, &QThread::finished, this, &TesterSimulator::finished);
}

TesterSimulator::~TesterSimulator()
{
    m_thread->stop();
    m_thread->wait();
}

bool TesterSimulator::openLine()
{
    return m_thread->openLine();
}

void TesterSimulator::start()
{
    m_thread->start();
}

bool TesterSimulator::isFinished() const
{
    return m_thread->isFinished();
}

bool TesterSimulator::wait(QDeadlineTimer deadline)
{
    return m_thread->wait(deadline);
}

QString TesterSimulator::slavePath() const
{
    return m_thread->slavePath();
}

QString TesterSimulator::errorString() const
{
    return m_thread->errorString();
}

QList<TransferReport> TesterSimulator::reports() const
{
    return m_thread->reports();
}

void TesterSimulator::stop()
{
    m_thread->stop();
}
