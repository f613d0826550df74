// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QTimer;

namespace Cv {
class WinSerialDeviceAsync;
}

// One download from the tester, as the window and the command line both run it: opens the port
// with the tester's line settings, sends the two commands, collects the reply and ends it by
// one set of rules: at the first silence after data, on cancel (the user, a closing window, a
// stop request), when the line is lost, or when no byte has come within the first-byte limit.
// At the end, what the worker had received but not yet announced still joins the reply, the
// port is closed, and a reply with bytes is kept in the store of kept downloads before anyone
// hears of the end. One session can run one download after the other.
class TesterDownload : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        None,       // no download has ended yet, or one is running
        Complete,   // the line fell silent after data
        Cancelled,  // cancel() ended it
        LineLost,   // a read failed: the adapter was unplugged or the far end hung up
        NoData,     // no byte came within the first-byte limit
        OpenFailed, // the port could not be opened; nothing was sent
    };
    Q_ENUM(Outcome)

    explicit TesterDownload(QObject *parent = nullptr);
    ~TesterDownload() override;

    // How long to wait for the first byte once the commands are out; negative waits for
    // ever, as the window does. Set before start().
    void setFirstByteLimit(int milliseconds);
    // Whether a reply with bytes is put into the store of kept downloads when it ends (the
    // default). Set before start().
    void setKeeping(bool keep);
    // Where a reply goes when the store cannot take it, before the system's temporary folder
    // (the command line names its output's folder). Set before start().
    void setFallbackFolder(const QString &folder) { fallbackFolder = folder; }

    // Opens portName (a name as the port listing shows it, or a device path) and sends the
    // commands. False when the port could not be opened or a download is still running; after
    // a failed open, outcome() is OpenFailed, openedPath() and openErrorCode() say what went
    // wrong, and the bytes of the previous download are left as they were. finished() follows
    // every start that returned true, exactly once.
    bool start(const QString &portName);
    // Ends a running download as Cancelled, keeping what has arrived. Nothing when none runs.
    void cancel();

    bool isRunning() const { return serialDevice != nullptr; }
    Outcome outcome() const { return result; }
    // The open device while a download runs, else null.
    Cv::WinSerialDeviceAsync *device() const { return serialDevice; }
    // Every byte of the current or last download, unchanged, in arrival order.
    const QByteArray &data() const { return receivedBytes; }
    // From the first byte to the end, or to now while the download runs; 0 without data.
    qint64 transferMilliseconds() const;
    // The device path that was opened, and the system's error code of a failed open.
    QString openedPath() const { return devicePath; }
    int openErrorCode() const { return errorCode; }
    // Where the last download was kept; empty when it was not, and then keepError() says why
    // (empty too when there was nothing to keep or keeping is off).
    // When the store could not take it, keepError() says why and keptPath(), if any, is a file
    // in the fallback folder or the temporary folder.
    QString keptPath() const { return keptFile; }
    QString keepError() const { return keepFailure; }
    bool isKeptInStore() const { return keptInStore; }

signals:
    // After every announcement of the line, also one whose bytes an earlier read had already
    // taken: how many bytes have arrived in all.
    void received(qint64 totalBytes);
    // The download is over: the port is closed and the reply kept.
    void finished(TesterDownload::Outcome outcome);

private:
    void readyRead();
    void readTimeOut();
    void firstByteLimitReached();
    void append(const QByteArray &chunk);
    void finish(Outcome outcome);

    Cv::WinSerialDeviceAsync *serialDevice = nullptr;
    // Set while a slot of the device's signals runs: the device must outlive that emission.
    bool inDeviceSignal = false;
    QString devicePath;
    int errorCode = 0;
    QTimer *firstByteTimer = nullptr;
    int firstByteLimit = -1;
    bool keeping = true;
    QElapsedTimer transferClock;
    qint64 transferTime = 0;
    QByteArray receivedBytes;
    QString fallbackFolder;
    QString keptFile;
    QString keepFailure;
    bool keptInStore = false;
    Outcome result = Outcome::None;
};
