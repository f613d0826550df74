// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <QWaitCondition>

namespace Cv {

class WinSerialDevice;

// Does all the blocking I/O of one open port so that the GUI thread never waits on the line:
// in each cycle it sends what has been queued, then makes one short read. Received bytes are
// announced with readyRead(), an empty read with readTimeOut(), sent bytes with bytesWritten().
// After a read from a slow line it rests a few milliseconds, so that the next read gathers
// what came meanwhile.
class WorkerThread : public QThread
{
    Q_OBJECT

public:
    WorkerThread(QObject *parent, WinSerialDevice *device);
    ~WorkerThread() override;

    // Takes at most maxSize unread bytes from the front of the receive buffer.
    qint64 takeData(char *dest, qint64 maxSize);
    // How many received bytes have not been taken yet.
    qint64 unreadCount() const;

    // Ends the run at the next check, and at once when the thread is resting after a failed
    // read. Safe from any thread.
    void requestStop();
    // Prepares a new run: no stop pending and no failed line. Called before startRun().
    void clearForStart();
    // Starts the run and returns once the worker holds its announcement locks, so that a wait
    // for an announcement never takes a worker that is still starting for one that has ended.
    void startRun();

    // After announcing a small read (under 128 bytes), the worker rests this long before the
    // next read, so that the bytes of a slow line that come meanwhile are read and announced
    // together rather than one read each; a stop ends the rest at once. A line that fills a
    // whole chunk during a rest is fast: no more rests in this run. 0: no rest.
    // Set before the run starts.
    void setGatherTime(int ms);
    int gatherTime() const;

    // Whether a read has failed since clearForStart().
    bool lineFailed() const;
    // The system error code of the serial device's last failure while this thread runs (read
    // or write).
    int lastErrorCode() const;

signals:
    void readyRead();
    void readTimeOut();
    void bytesWritten(qint64 bytes);

protected:
    void run() override;

private:
    friend class WinSerialDeviceAsync;

    void sendPhase();
    void noteFailure(bool readFailed);
    bool isStopRequested();

    WinSerialDevice *const device;
    int gatherMs;
    QByteArray readBuffer;
    qint32 readPos = 0;
    mutable QMutex dataMutex;
    QMutex readyReadMutex;
    bool stopRequested = false;
    QByteArray writeBuffer;
    QMutex writeBufferMutex;
    QMutex bytesWrittenMutex;

    QSemaphore runStarted;
    // Guarded by dataMutex as well.
    QWaitCondition stopCondition;
    bool failedLine = false;
    int lastFailureCode = 0;
};

} // namespace Cv
