// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mainwindow.h"
#include "modalanswerer.h"
#include "ptytester.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace Cv {
class WinSerialDeviceAsync;
}

// A main window wired to a pseudo-terminal whose master side the test plays as the tester.
struct WindowHarness
{
    WindowHarness();

    // Makes the tester's line the chooser's current entry.
    void choosePort(const QString &path);
    void clickDownload();
    void clickCancel();
    // Clicks Cancel as soon as the first bytes of the download are announced, before the line
    // falls silent.
    void cancelAtFirstBytes();
    bool waitForCommands();
    Cv::WinSerialDeviceAsync *device() const;
    QString paneText() const;

    template <typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }

    // Runs one whole download of reply and answers the save dialog that follows it.
    bool downloadReply(const QByteArray &reply, ModalAnswerer::Handler answerSaveDialog);

    std::unique_ptr<MainWindow> window;
    PtyTester tester;
    ModalAnswerer answerer;
};

// Process-wide set-up for the window tests: test settings store, application identity and
// an empty port list, so no real port of the machine is ever offered.
void initWindowTests(const QString &emptySysfsRoot);
