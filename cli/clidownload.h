#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QTimer;

namespace Cv {
class WinSerialDeviceAsync;
}

// One download from the tester without a window: opens the port with the tester's line
// settings, sends the two commands and collects the reply until the first silence after
// data, as the window does. It also ends when the line is lost, when no byte has come within
// the first-byte limit, or when interrupted; the port is closed in every case.
class CliDownload : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { Idle, Running, OpenFailed, Complete, NoData, Lost, Interrupted };

    // portName as the port listing shows it, or a device path.
    explicit CliDownload(const QString &portName, QObject *parent = nullptr);
    ~CliDownload() override;

    // How long to wait for the first byte once the commands are out; negative waits for
    // ever, as the window does. Set before start().
    void setFirstByteLimit(int milliseconds);

    // Opens the port and sends the commands. False when the port could not be opened; the
    // download is then over and openedPath() and openErrorCode() say what went wrong.
    bool start();

    // Ends a running download as Interrupted, keeping what has arrived.
    void interrupt();

    Outcome outcome() const { return result; }
    const QByteArray &data() const { return receivedData; }
    // From the first byte to the end, or to now while the download runs; 0 without data.
    qint64 transferMilliseconds() const;
    // The device path that was opened and the system's error code of a failed open.
    QString openedPath() const { return devicePath; }
    int openErrorCode() const { return errorCode; }

signals:
    // After every chunk of the reply: how many bytes have arrived in all.
    void received(qint64 totalBytes);
    void finished(CliDownload::Outcome outcome);

private:
    void readyRead();
    void readTimeOut();
    void firstByteLimitReached();
    void finish(Outcome outcome);

    QString portName;
    QString devicePath;
    int errorCode = 0;
    Cv::WinSerialDeviceAsync *device = nullptr;
    QTimer *firstByteTimer = nullptr;
    int firstByteLimit = -1;
    QElapsedTimer transferClock;
    qint64 transferTime = 0;
    QByteArray receivedData;
    Outcome result = Outcome::Idle;
};
