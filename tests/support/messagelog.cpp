// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagelog.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

namespace {

// Shared by the installed handler and every MessageLog method; logMutex guards all four, because
// messages may arrive from any thread.
QMutex logMutex;
QStringList recorded;
QtMessageHandler previousHandler = nullptr;
bool active = false;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QtMessageHandler next = nullptr;
    {
        QMutexLocker locker(&logMutex);
        recorded.append(message);
        next = previousHandler;
    }
    // The previous handler runs after the lock is released, so a handler that itself logs cannot
    // deadlock on logMutex.
    if (next)
        next(type, context, message);
}

} // namespace

MessageLog::MessageLog()
{
    QMutexLocker locker(&logMutex);
    Q_ASSERT(!active);
    active = true;
    recorded.clear();
    // The lock is held across installing, so a message arriving at once waits in recordMessage
    // until previousHandler has been assigned.
    previousHandler = qInstallMessageHandler(recordMessage);
}

MessageLog::~MessageLog()
{
    qInstallMessageHandler(previousHandler);
    QMutexLocker locker(&logMutex);
    active = false;
    previousHandler = nullptr;
    recorded.clear();
}

QStringList MessageLog::messages() const
{
    QMutexLocker locker(&logMutex);
    return recorded;
}

int MessageLog::count(const QString &message) const
{
    QMutexLocker locker(&logMutex);
    return int(recorded.count(message));
}

void MessageLog::clear()
{
    QMutexLocker locker(&logMutex);
    recorded.clear();
}
