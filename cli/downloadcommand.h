// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafilewriter.h"
#include "progressmeter.h"
#include "testerdownload.h"

#include <QObject>
#include <QString>

// `raduz-lumadex-cli download`: runs one download and puts the reply where the user asked,
// with the messages and the exit status that scripts rely on.
class DownloadCommand : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString port;
        QString output; // a file; empty or "-" for standard output
        bool german = false;
        int firstByteLimitMs = -1; // negative: wait for the first byte for ever
        bool keep = true;          // a copy of every download in the store of kept downloads
    };

    explicit DownloadCommand(const Options &options, QObject *parent = nullptr);

    // Opens the port and starts the download. False when it could not start; exitStatus()
    // then holds the result and the reason has been written to standard error.
    bool start();
    // Ends the download early; what has arrived is still written.
    void interrupt();

    int exitStatus() const { return status; }

    static bool isStandardOutput(const QString &output);
    // Whether output can already be told to be unwritable (a folder, a missing folder, a
    // closed standard output...): false with the reason on standard error. Asked before the
    // port is chosen or opened, since a transfer of minutes would be for nothing.
    static bool checkOutput(const QString &output);

signals:
    // The download is over and its data, if any, written.
    void done(int exitStatus);

private:
    void showProgress(qint64 totalBytes);
    void downloadFinished(TesterDownload::Outcome outcome);
    // Writes the reply to the chosen output, a complete one over an existing file, an
    // incomplete one only where nothing would be replaced. Failed comes with a message.
    DataFileWriter::Result writeData(bool complete);
    void endSerialMessage();
    static void report(const QString &message);
    QString destination() const;

    Options options;
    TesterDownload *download = nullptr;
    bool showsProgress = false;
    ProgressMeter progress;
    int status = 0;
};
