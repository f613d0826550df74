#include "simulatorthread.h"

#include <QMutexLocker>

#include <algorithm>

using namespace std::chrono_literals;

// While nobody has the slave side open the master reports a hang-up at once, so it cannot be
// waited on: it is looked at again after this long. Commands sent meanwhile wait in the line.
static constexpr auto ProbeInterval = 10ms;
// A piece of a command that is not completed within this time was something else.
static constexpr auto HoldBackLimit = 1s;
// Longest wait at the end for the program to take the last reply.
static constexpr auto LingerLimit = 2s;

SimulatorThread::SimulatorThread(const SimulatorSettings &settings, QObject *parent)
    : QThread(parent), m_settings(settings), m_link(settings.linkPath)
{
    qRegisterMetaType<TransferReport>();
    qRegisterMetaType<LineSettings>();
}

SimulatorThread::~SimulatorThread()
{
    stop();
    wait();
}

bool SimulatorThread::openLine()
{
    return adoptLine();
}

// Opens a new line and makes it the current one, with its link.
bool SimulatorThread::adoptLine()
{
    const bool opened = m_line.open();
    const QString error = opened ? QString() : m_line.errorString();
    const bool linked = opened && m_link.pointAt(m_line.slavePath());
    QMutexLocker locker(&m_mutex);
    if (!opened) {
        m_error = error;
        return false;
    }
    m_slavePath = m_line.slavePath();
    if (!linked) {
        m_error = m_link.errorString();
        return false;
    }
    return true;
}

QString SimulatorThread::slavePath() const
{
    QMutexLocker locker(&m_mutex);
    return m_slavePath;
}

QString SimulatorThread::errorString() const
{
    QMutexLocker locker(&m_mutex);
    return m_error;
}

QList<TransferReport> SimulatorThread::reports() const
{
    QMutexLocker locker(&m_mutex);
    return m_reports;
}

void SimulatorThread::stop()
{
    requestInterruption();
    m_line.wakeUp();
}

void SimulatorThread::fail(const QString &message)
{
    {
        QMutexLocker locker(&m_mutex);
        m_error = message;
    }
    emit failed(message);
}

bool SimulatorThread::hangsUp() const
{
    return m_settings.hangUpAfter >= 0 && m_settings.hangUpAfter <= m_settings.reply.size();
}

qint64 SimulatorThread::sendLimit() const
{
    return hangsUp() ? m_settings.hangUpAfter : m_settings.reply.size();
}

void SimulatorThread::run()
{
    if (!m_line.isOpen()) {
        fail(tr("The line is not open"));
        return;
    }
    emit lineOpened(m_line.slavePath());

    while (!isInterruptionRequested() && !m_done) {
        Clock::time_point now = Clock::now();
        if (m_phase == Phase::Delaying && now >= m_sendAt)
            beginTransfer(now);
        if (m_phase == Phase::Sending && !sendDue())
            return;
        if (m_done)
            break;
        if (m_matcher.isHoldingBack() && now - m_heldBackSince >= HoldBackLimit)
            emit unexpectedInput(m_matcher.flush());

        PseudoTerminal::Events interest = PseudoTerminal::Event::Readable;
        if (m_phase == Phase::Sending && m_lineFull)
            interest |= PseudoTerminal::Event::Writable;
        const Clock::time_point deadline = nextDeadline();
        // Not in use: only a quick look, since the hang-up the master reports would end any
        // wait at once.
        const PseudoTerminal::Events events = m_line.wait(interest, m_inUse ? deadline : now);
        if (events & PseudoTerminal::Event::Failed) {
            fail(m_line.errorString());
            return;
        }
        if (events & PseudoTerminal::Event::WokenUp)
            continue;
        now = Clock::now();
        if (events & PseudoTerminal::Event::Writable) {
            m_lineFull = false;
            m_writableSince = now;
        }
        if (events & (PseudoTerminal::Event::Readable | PseudoTerminal::Event::NoSlave)) {
            QByteArray input;
            const PseudoTerminal::ReadStatus status = m_line.readAvailable(&input);
            if (status == PseudoTerminal::ReadStatus::Failed) {
                fail(m_line.errorString());
                return;
            }
            // In order: the program opens the line, sends, and may close it again.
            const bool inUse = status == PseudoTerminal::ReadStatus::Drained;
            if (inUse)
                setInUse(true);
            if (!input.isEmpty())
                handleInput(input, now);
            if (!inUse)
                setInUse(false);
        } else if (!m_inUse && !events) {
            setInUse(true);
        }
        if (!m_inUse && !m_done)
            m_line.wait({}, std::min(deadline, now + ProbeInterval));
    }
    if (m_phase == Phase::Sending)
        finishTransfer(TransferReport::Ending::Stopped);
    else if (m_done && m_current.ending == TransferReport::Ending::Completed)
        lingerUntilTaken();
}

// Closing the master drops whatever the program has not read yet, which a real line would
// still deliver after the tester went quiet. So the line stays until the program has taken
// the reply, has closed its end, or seems to have stopped reading.
void SimulatorThread::lingerUntilTaken()
{
    const Clock::time_point giveUpAt = Clock::now() + LingerLimit;
    int emptyLooks = 0;
    while (!isInterruptionRequested() && Clock::now() < giveUpAt) {
        const PseudoTerminal::Events events =
            m_line.wait(PseudoTerminal::Event::Readable, Clock::now());
        if (events & (PseudoTerminal::Event::NoSlave | PseudoTerminal::Event::Failed))
            return;
        // Twice, since bytes on their way into the queue are not counted yet.
        emptyLooks = m_line.bytesUnread() == 0 ? emptyLooks + 1 : 0;
        if (emptyLooks == 2)
            return;
        m_line.wait({}, Clock::now() + ProbeInterval);
    }
}

SimulatorThread::Clock::time_point SimulatorThread::nextDeadline() const
{
    Clock::time_point deadline = Clock::time_point::max();
    if (m_phase == Phase::Delaying) {
        deadline = m_sendAt;
    } else if (m_phase == Phase::Sending && !m_lineFull) {
        const qint64 sent = m_current.bytesSent;
        // The line is dropped one byte time after the last byte, when that byte has left.
        deadline = sent == sendLimit()
                       ? m_current.lastByteAt + TransferSchedule::byteTime(m_settings.baudRate)
                       : m_schedule.dueAt(sent);
    }
    if (m_matcher.isHoldingBack())
        deadline = std::min(deadline, m_heldBackSince + HoldBackLimit);
    return deadline;
}

void SimulatorThread::handleInput(const QByteArray &bytes, Clock::time_point now)
{
    for (const CommandMatcher::Item &item : m_matcher.feed(bytes)) {
        switch (item.kind) {
        case CommandMatcher::Kind::RemoteMode:
            m_remoteMode = true;
            emit commandReceived(item.bytes);
            break;
        case CommandMatcher::Kind::DataRequest:
            emit commandReceived(item.bytes);
            handleDataRequest(now);
            break;
        case CommandMatcher::Kind::Unexpected:
            emit unexpectedInput(item.bytes);
            break;
        }
    }
    if (m_matcher.isHoldingBack())
        m_heldBackSince = now;
}

void SimulatorThread::handleDataRequest(Clock::time_point now)
{
    LineSettings line;
    if (m_line.lineSettings(&line))
        emit lineChecked(line);
    if (!m_remoteMode) {
        emit requestIgnored(tr("not in remote mode: \"SYST:REM\" did not come first"));
        return;
    }
    if (m_phase != Phase::Listening) {
        emit requestIgnored(tr("a reply is already under way"));
        return;
    }
    m_phase = Phase::Delaying;
    m_sendAt = now + m_settings.delay;
}

// The program opened or closed its end. Remote mode and a pending request belong to the
// program that sent them, so they end with its connection. A program may open the line, send
// and close it again between two looks, so an end is handled even when its start went unseen.
void SimulatorThread::setInUse(bool inUse)
{
    if (!inUse) {
        const QByteArray held = m_matcher.flush();
        if (!held.isEmpty())
            emit unexpectedInput(held);
        m_remoteMode = false;
        if (m_phase == Phase::Sending)
            finishTransfer(TransferReport::Ending::LineClosed);
        m_phase = Phase::Listening;
    }
    if (inUse != m_inUse) {
        m_inUse = inUse;
        emit lineInUse(inUse);
    }
}

void SimulatorThread::beginTransfer(Clock::time_point now)
{
    m_phase = Phase::Sending;
    m_current = TransferReport();
    m_current.replySize = m_settings.reply.size();
    m_current.startedAt = now;
    m_current.firstByteAt = now;
    m_current.lastByteAt = now;
    m_schedule = TransferSchedule(m_settings.reply.size(), m_settings.baudRate,
                                  m_settings.pauseAfter, m_settings.pause, m_settings.usbLatency);
    m_schedule.start(now);
    m_gaps.reset();
    m_lineFull = false;
    m_writableSince = now;
    emit transferStarted(m_settings.reply.size());
}

// Writes every byte that is due, as far as the line takes them. False on a failure.
bool SimulatorThread::sendDue()
{
    const qint64 limit = sendLimit();
    for (;;) {
        const qint64 sent = m_current.bytesSent;
        if (sent == limit) {
            if (!hangsUp()) {
                finishTransfer(TransferReport::Ending::Completed);
                return true;
            }
            if (Clock::now() < nextDeadline())
                return true;
            return hangUp();
        }
        if (m_schedule.isPauseDue(sent))
            m_schedule.resumeAfterPause(m_current.lastByteAt);
        if (m_lineFull)
            return true;

        const qint64 end =
            std::min({limit, m_schedule.segmentEnd(sent), m_schedule.dueBy(Clock::now())});
        if (end <= sent)
            return true;
        const qint64 taken = m_line.write(m_settings.reply.constData() + sent, end - sent);
        if (taken < 0) {
            fail(m_line.errorString());
            return false;
        }
        if (taken == 0) {
            m_lineFull = true;
            return true;
        }
        const Clock::time_point at = Clock::now();
        m_gaps.recordWrite(std::max(m_schedule.dueAt(sent), m_writableSince), at, sent);
        if (sent == 0)
            m_current.firstByteAt = at;
        m_current.lastByteAt = at;
        m_current.bytesSent += taken;
        if (taken < end - sent)
            m_lineFull = true;
    }
}

// Drops the line as an unplugged adapter does, and offers a new one unless this was the last
// reply.
bool SimulatorThread::hangUp()
{
    m_line.close();
    finishTransfer(TransferReport::Ending::HungUp);
    setInUse(false);
    if (m_done)
        return true;
    if (!adoptLine()) {
        fail(errorString());
        return false;
    }
    emit lineOpened(m_line.slavePath());
    return true;
}

void SimulatorThread::finishTransfer(TransferReport::Ending ending)
{
    m_current.ending = ending;
    m_current.plannedSpan = m_schedule.plannedSpan(m_current.bytesSent);
    m_current.longestGap = m_gaps.longestGap();
    m_current.longestGapAfter = m_gaps.longestGapAfter();
    {
        QMutexLocker locker(&m_mutex);
        m_reports.append(m_current);
    }
    m_phase = Phase::Listening;
    if (m_settings.once)
        m_done = true;
    emit transferFinished(m_current);
}
