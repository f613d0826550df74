// SPDX-License-Identifier: GPL-3.0-or-later
#include "autoport.h"

#include "portenumeration.h"
#include "portselection.h"
#include "portwatcher.h"

#include <QTimer>

// The watcher and timer are children of this object and go with it. Single-shot, the timer fires
// at most once per start.
AutoPort::AutoPort(QObject *parent)
    : QObject(parent), watcher(new PortWatcher(this)), limitTimer(new QTimer(this))
{
    limitTimer->setSingleShot(true);
    connect(limitTimer, &QTimer::timeout, this, &AutoPort::limitReached);
    connect(watcher, &PortWatcher::portsChanged, this, &AutoPort::portsChanged);
}

AutoPort::Outcome AutoPort::start(int limitMs)
{
    // Only the first call acts; later calls return the stored outcome, including after finished().
    if (result != Outcome::Idle)
        return result;
    clock.start();
    QList<PortInfo> ports;
    enumeratePorts(ports);
    result = decide(ports);
    if (result != Outcome::Waiting)
        return result;
    // Watching begins from the list just read, so an adapter plugged in from now on counts.
    watcher->start(ports);
    // A negative limit starts no timer, so only a new adapter ends the wait.
    if (limitMs >= 0)
        limitTimer->start(limitMs);
    return result;
}

AutoPort::Outcome AutoPort::decide(const QList<PortInfo> &ports)
{
    // Replaced on every decision, so adapters() holds the list from the latest check.
    candidates = PortSelection::adapters(ports);
    if (candidates.size() == 1)
        return Outcome::Found;
    if (candidates.size() > 1)
        return Outcome::Several;
    return Outcome::Waiting;
}

void AutoPort::portsChanged(const QList<PortInfo> &ports)
{
    // Once finished, later port changes are ignored, so finished() is emitted at most once.
    if (result != Outcome::Waiting)
        return;
    const Outcome outcome = decide(ports);
    if (outcome != Outcome::Waiting)
        finish(outcome);
}

void AutoPort::limitReached()
{
    if (result == Outcome::Waiting)
        finish(Outcome::NoneInTime);
}

void AutoPort::finish(Outcome outcome)
{
    // Stopped so that a limit due later does not act on a finished choice; limitReached also
    // checks result.
    limitTimer->stop();
    result = outcome;
    emit finished(outcome);
}
