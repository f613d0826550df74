// SPDX-License-Identifier: GPL-3.0-or-later
#include "workerthread.h"

#include "winserialdevice.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

#include <cstring>

namespace Cv {

static constexpr qint64 ReadChunk = 1024;
// Long enough for a GUI thread that is not stalled to take an announcement and answer it.
static constexpr int SilenceGraceMs = 10;
// A slow line brings a byte or two per read: at 9600 baud about a thousand reads a second,
// each of which would wake this thread and the GUI thread. Resting this long after such a
// read lets the following bytes gather in the port, so that one read and one announcement
// carry them all: as long as a USB adapter's latency timer, which paces its packets at 16 ms,
// so that through one a read takes a whole packet. The end of a reply is still noticed one
// read time-out after its last byte.
static constexpr int DefaultGatherMs = 16;
// A read of fewer bytes than this may come from a slow line.
static constexpr qint64 SlowReadBytes = 128;

// Waits until `stopRequested` is set (it is guarded by `mutex` and announced on `condition`)
// or `ms` milliseconds have passed.
static void restUntilStop(QMutex &mutex, QWaitCondition &condition, const bool &stopRequested,
                          int ms)
{
    const QDeadlineTimer rest(ms);
    QMutexLocker locker(&mutex);
    while (!stopRequested && !rest.hasExpired())
        condition.wait(&mutex, rest);
}

WorkerThread::WorkerThread(QObject *parent, WinSerialDevice *device)
    : QThread(parent), device(device), gatherMs(DefaultGatherMs)
{
}

WorkerThread::~WorkerThread() = default;

qint64 WorkerThread::takeData(char *dest, qint64 maxSize)
{
    QMutexLocker locker(&dataMutex);
    const qint64 unread = readBuffer.size() - readPos;
    const qint64 n = qMin(maxSize, unread);
    if (n <= 0)
        return 0;
    std::memcpy(dest, readBuffer.constData() + readPos, size_t(n));
    // Taking never moves memory: the front is skipped until everything has been taken.
    if (n == unread) {
        readBuffer.clear();
        readPos = 0;
    } else {
        readPos += qint32(n);
    }
    return n;
}

qint64 WorkerThread::unreadCount() const
{
    QMutexLocker locker(&dataMutex);
    return readBuffer.size() - readPos;
}

void WorkerThread::requestStop()
{
    QMutexLocker locker(&dataMutex);
    stopRequested = true;
    stopCondition.wakeAll();
}

void WorkerThread::clearForStart()
{
    QMutexLocker locker(&dataMutex);
    stopRequested = false;
    failedLine = false;
    lastFailureCode = 0;
}

void WorkerThread::startRun()
{
    start();
    // A thread the system could not create is not running and will never signal.
    if (isRunning())
        runStarted.acquire();
}

void WorkerThread::setGatherTime(int ms)
{
    gatherMs = qMax(0, ms);
}

int WorkerThread::gatherTime() const
{
    return gatherMs;
}

bool WorkerThread::lineFailed() const
{
    QMutexLocker locker(&dataMutex);
    return failedLine;
}

int WorkerThread::lastErrorCode() const
{
    QMutexLocker locker(&dataMutex);
    return lastFailureCode;
}

bool WorkerThread::isStopRequested()
{
    QMutexLocker locker(&dataMutex);
    return stopRequested;
}

void WorkerThread::noteFailure(bool readFailed)
{
    const int code = device->lastErrorCode();
    QMutexLocker locker(&dataMutex);
    lastFailureCode = code;
    if (readFailed)
        failedLine = true;
}

void WorkerThread::run()
{
    readyReadMutex.lock();
    bytesWrittenMutex.lock();
    runStarted.release();
    {
        QMutexLocker locker(&dataMutex);
        readBuffer.clear();
        readPos = 0;
    }

    char chunk[ReadChunk];
    bool dataBefore = false;
    // The last cycle ended with a rest for gathering.
    bool rested = false;
    // A read after a rest found a full chunk waiting: the line is fast, and its short reads
    // only mean that the reader caught up for a moment; resting after them would throttle
    // it. For the rest of the run, then, there is no rest.
    bool fastLine = false;
    while (!isStopRequested()) {
        sendPhase();

        // A rest is silence already waited for: after one, the read waits only for the rest
        // of the read time-out, so that silence is still noticed one read time-out after the
        // last byte came.
        const qint64 count =
            rested ? device->readWithin(chunk, ReadChunk, device->readTimeout() - gatherMs)
                   : device->read(chunk, ReadChunk);
        if (count > 0) {
            {
                QMutexLocker locker(&dataMutex);
                readBuffer.append(chunk, count);
            }
            readyReadMutex.unlock();
            emit readyRead();
            readyReadMutex.lock();
        } else if (count < 0) {
            noteFailure(true);
        }
        if (count == ReadChunk && rested)
            fastLine = true;
        rested = false;

        if (isStopRequested())
            break;
        if (count <= 0)
            emit readTimeOut();

        // A failed read returns at once (an unplugged adapter fails every read). Resting for
        // the read time-out keeps the cycle at the pace of an idle line instead of a busy loop
        // that floods the GUI thread with announcements; a stop request ends the rest.
        if (count < 0) {
            restUntilStop(dataMutex, stopCondition, stopRequested, device->readTimeout());
        }
        // The first silence after data is the end of a transfer to its reader, which asks for
        // the stop as soon as the announcement reaches it. Started at once, the next read
        // would hold up that stop, and the closing of the port, for a whole read time-out.
        else if (count == 0 && dataBefore) {
            restUntilStop(dataMutex, stopCondition, stopRequested, SilenceGraceMs);
        }
        // A small read from a line not known to be fast: the bytes that follow gather in the
        // port during the rest, and the next read takes them all for one announcement.
        else if (count > 0 && count < SlowReadBytes && !fastLine && gatherMs > 0) {
            restUntilStop(dataMutex, stopCondition, stopRequested, gatherMs);
            rested = true;
        }
        dataBefore = count > 0;
    }

    bytesWrittenMutex.unlock();
    readyReadMutex.unlock();
}

void WorkerThread::sendPhase()
{
    QMutexLocker writeLocker(&writeBufferMutex);
    if (writeBuffer.isEmpty())
        return;
    qint64 sent = 0;
    for (;;) {
        const qint64 count =
            device->write(writeBuffer.constData() + sent, writeBuffer.size() - sent);
        // A failed write keeps the whole buffer for the next cycle.
        if (count < 0) {
            noteFailure(false);
            return;
        }
        bytesWrittenMutex.unlock();
        emit bytesWritten(count);
        bytesWrittenMutex.lock();
        sent += count;
        if (sent == writeBuffer.size()) {
            writeBuffer.clear();
            return;
        }
        if (isStopRequested())
            return;
    }
}

} // namespace Cv
