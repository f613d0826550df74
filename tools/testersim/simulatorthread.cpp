// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulatorthread.h"

#include <QMutexLocker>

#include <algorithm>

using namespace std::chrono_literals;

// While nobody has the slave side open the master reports a hang-up at once, so it cannot be
// waited on: it is looked at again after this long. Commands sent meanwhile wait in the line.
static constexpr auto ProbeInterval = 10ms;
// A piece of a command that is not completed within this time was something else.
static constexpr auto HoldBackLimit = 1s;

SimulatorThread::SimulatorThread(const SimulatorSettings &settings, QObject *parent)
    : QThread(parent), settings(settings), link(settings.linkPath)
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
    const bool opened = terminal.open();
    const QString problem = opened ? QString() : terminal.errorString();
    const bool linked = opened && link.pointAt(terminal.slavePath());
    QMutexLocker locker(&mutex);
    if (!opened) {
        error = problem;
        return false;
    }
    slaveDevicePath = terminal.slavePath();
    if (!linked) {
        error = link.errorString();
        return false;
    }
    return true;
}

QString SimulatorThread::slavePath() const
{
    QMutexLocker locker(&mutex);
    return slaveDevicePath;
}

QString SimulatorThread::errorString() const
{
    QMutexLocker locker(&mutex);
    return error;
}

QList<TransferReport> SimulatorThread::reports() const
{
    QMutexLocker locker(&mutex);
    return finishedReports;
}

void SimulatorThread::stop()
{
    requestInterruption();
    terminal.wakeUp();
}

void SimulatorThread::fail(const QString &message)
{
    reportUnexpected(Clock::now(), true);
    {
        QMutexLocker locker(&mutex);
        error = message;
    }
    emit failed(message);
}

bool SimulatorThread::hangsUp() const
{
    return settings.hangUpAfter >= 0 && settings.hangUpAfter <= settings.reply.size();
}

qint64 SimulatorThread::sendLimit() const
{
    return hangsUp() ? settings.hangUpAfter : settings.reply.size();
}

void SimulatorThread::run()
{
    if (!terminal.isOpen()) {
        fail(tr("The line is not open"));
        return;
    }
    emit lineOpened(terminal.slavePath());

    while (!isInterruptionRequested() && !done) {
        Clock::time_point now = Clock::now();
        if (phase == Phase::Delaying && now >= sendAt)
            beginTransfer(now);
        if (phase == Phase::Sending && !sendDue())
            return;
        if (done)
            break;
        if (matcher.isHoldingBack() && now - heldBackSince >= HoldBackLimit)
            unexpected.add(matcher.flush());
        reportUnexpected(now, false);

        PseudoTerminal::Events interest = PseudoTerminal::Event::Readable;
        if (phase == Phase::Sending && lineFull)
            interest |= PseudoTerminal::Event::Writable;
        const Clock::time_point deadline = nextDeadline();
        // Not in use: only a quick look, since the hang-up the master reports would end any
        // wait at once.
        const PseudoTerminal::Events events = terminal.wait(interest, slaveInUse ? deadline : now);
        if (events & PseudoTerminal::Event::Failed) {
            fail(terminal.errorString());
            return;
        }
        if (events & PseudoTerminal::Event::WokenUp)
            continue;
        now = Clock::now();
        if (events & PseudoTerminal::Event::Writable) {
            lineFull = false;
            writableSince = now;
        }
        if (events & (PseudoTerminal::Event::Readable | PseudoTerminal::Event::NoSlave)) {
            QByteArray input;
            const PseudoTerminal::ReadStatus status = terminal.readAvailable(&input);
            if (status == PseudoTerminal::ReadStatus::Failed) {
                fail(terminal.errorString());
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
        } else if (!slaveInUse && !events) {
            setInUse(true);
        }
        if (!slaveInUse && !done)
            terminal.wait({}, std::min(deadline, now + ProbeInterval));
    }
    reportUnexpected(Clock::now(), true);
    if (phase == Phase::Sending)
        finishTransfer(TransferReport::Ending::Stopped);
    else if (done && current.ending == TransferReport::Ending::Completed)
        lingerUntilClosed();
}

// Closing the master is a hang-up for the program: it drops whatever has not been read yet
// and, inside the silence that ends a download, turns a complete reply into a lost line. A
// real tester stays on the line after its reply, so the line stays until the program has
// closed its end (or the simulator is stopped).
void SimulatorThread::lingerUntilClosed()
{
    while (!isInterruptionRequested()) {
        const PseudoTerminal::Events events =
            terminal.wait(PseudoTerminal::Event::Readable, Clock::now());
        if (events & (PseudoTerminal::Event::NoSlave | PseudoTerminal::Event::Failed))
            return;
        if (events & PseudoTerminal::Event::Readable) {
            // Whatever the program still sends is not answered any more.
            QByteArray ignored;
            if (terminal.readAvailable(&ignored) != PseudoTerminal::ReadStatus::Drained)
                return;
        }
        terminal.wait({}, Clock::now() + ProbeInterval);
    }
}

SimulatorThread::Clock::time_point SimulatorThread::nextDeadline() const
{
    Clock::time_point deadline = Clock::time_point::max();
    if (phase == Phase::Delaying) {
        deadline = sendAt;
    } else if (phase == Phase::Sending && !lineFull) {
        const qint64 sent = current.bytesSent;
        // The line is dropped one byte time after the last byte, when that byte has left.
        deadline = sent == sendLimit()
                       ? current.lastByteAt + TransferSchedule::byteTime(settings.baudRate)
                       : schedule.dueAt(sent);
    }
    if (matcher.isHoldingBack())
        deadline = std::min(deadline, heldBackSince + HoldBackLimit);
    if (!unexpected.isEmpty())
        deadline = std::min(deadline, unexpected.dueAt());
    return deadline;
}

void SimulatorThread::handleInput(const QByteArray &bytes, Clock::time_point now)
{
    for (const CommandMatcher::Item &item : matcher.feed(bytes)) {
        switch (item.kind) {
        case CommandMatcher::Kind::RemoteMode:
            remoteMode = true;
            reportUnexpected(now, true);
            emit commandReceived(item.bytes);
            break;
        case CommandMatcher::Kind::DataRequest:
            reportUnexpected(now, true);
            emit commandReceived(item.bytes);
            handleDataRequest(now);
            break;
        case CommandMatcher::Kind::Unexpected:
            unexpected.add(item.bytes);
            break;
        }
    }
    if (matcher.isHoldingBack())
        heldBackSince = now;
}

void SimulatorThread::reportUnexpected(Clock::time_point now, bool force)
{
    if (unexpected.isEmpty() || (!force && now < unexpected.dueAt()))
        return;
    const UnexpectedInputLog::Report report = unexpected.take(now);
    emit unexpectedInput(report.shown, report.total);
}

void SimulatorThread::handleDataRequest(Clock::time_point now)
{
    LineSettings line;
    if (terminal.lineSettings(&line))
        emit lineChecked(line);
    if (!remoteMode) {
        emit requestIgnored(tr("not in remote mode: \"SYST:REM\" did not come first"));
        return;
    }
    if (phase != Phase::Listening) {
        emit requestIgnored(tr("a reply is already under way"));
        return;
    }
    phase = Phase::Delaying;
    sendAt = now + settings.delay;
}

// The program opened or closed its end. Remote mode and a pending request belong to the
// program that sent them, so they end with its connection. A program may open the line, send
// and close it again between two looks, so an end is handled even when its start went unseen.
void SimulatorThread::setInUse(bool inUse)
{
    if (!inUse) {
        unexpected.add(matcher.flush());
        remoteMode = false;
        if (phase == Phase::Sending)
            finishTransfer(TransferReport::Ending::LineClosed);
        phase = Phase::Listening;
    }
    if (inUse != slaveInUse) {
        slaveInUse = inUse;
        reportUnexpected(Clock::now(), true);
        emit lineInUse(inUse);
    }
}

void SimulatorThread::beginTransfer(Clock::time_point now)
{
    phase = Phase::Sending;
    current = TransferReport();
    current.replySize = settings.reply.size();
    current.startedAt = now;
    current.firstByteAt = now;
    current.lastByteAt = now;
    schedule = TransferSchedule(settings.reply.size(), settings.baudRate, settings.pauseAfter,
                                settings.pause, settings.usbLatency);
    schedule.start(now);
    gaps.reset();
    lineFull = false;
    writableSince = now;
    emit transferStarted(settings.reply.size());
}

// Writes every byte that is due, as far as the line takes them. False on a failure.
bool SimulatorThread::sendDue()
{
    const qint64 limit = sendLimit();
    for (;;) {
        const qint64 sent = current.bytesSent;
        if (sent == limit) {
            if (!hangsUp()) {
                finishTransfer(TransferReport::Ending::Completed);
                return true;
            }
            if (Clock::now() < nextDeadline())
                return true;
            return hangUp();
        }
        if (schedule.isPauseDue(sent))
            schedule.resumeAfterPause(current.lastByteAt);
        if (lineFull)
            return true;

        const qint64 end =
            std::min({limit, schedule.segmentEnd(sent), schedule.dueBy(Clock::now())});
        if (end <= sent)
            return true;
        const qint64 taken = terminal.write(settings.reply.constData() + sent, end - sent);
        if (taken < 0) {
            fail(terminal.errorString());
            return false;
        }
        if (taken == 0) {
            lineFull = true;
            return true;
        }
        const Clock::time_point at = Clock::now();
        gaps.recordWrite(std::max(schedule.dueAt(sent), writableSince), at, sent);
        if (sent == 0)
            current.firstByteAt = at;
        current.lastByteAt = at;
        current.bytesSent += taken;
        if (taken < end - sent)
            lineFull = true;
    }
}

// Drops the line as an unplugged adapter does, and offers a new one unless this was the last
// reply.
bool SimulatorThread::hangUp()
{
    terminal.close();
    finishTransfer(TransferReport::Ending::HungUp);
    setInUse(false);
    if (done)
        return true;
    if (!adoptLine()) {
        fail(errorString());
        return false;
    }
    emit lineOpened(terminal.slavePath());
    return true;
}

void SimulatorThread::finishTransfer(TransferReport::Ending ending)
{
    current.ending = ending;
    current.plannedSpan = schedule.plannedSpan(current.bytesSent);
    current.longestGap = gaps.longestGap();
    current.longestGapAfter = gaps.longestGapAfter();
    {
        QMutexLocker locker(&mutex);
        finishedReports.append(current);
    }
    phase = Phase::Listening;
    if (settings.once)
        done = true;
    emit transferFinished(current);
}
