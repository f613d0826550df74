// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowharness.h"

#include "outputview.h"
#include "portenumeration.h"
#include "testerprotocol.h"
#include "winserialdeviceasync.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTest>

// Both roots point at the same folder, so the sysfs walk and the device folder each find nothing
// to list. Test mode sends QStandardPaths locations, and with them the window's settings, to test
// folders rather than the user's own.
void initWindowTests(const QString &emptySysfsRoot)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName("Varnholt");
    QCoreApplication::setApplicationName("Varnholt Raduz Quillon");
    QCoreApplication::setApplicationVersion("1.0.5");
    QGuiApplication::setApplicationDisplayName("Raduz Lumadex");
    PortEnumeration::setSysfsRoot(emptySysfsRoot);
    PortEnumeration::setDeviceRoot(emptySysfsRoot);
}

WindowHarness::WindowHarness() : window(std::make_unique<MainWindow>())
{
    window->show();
    // The window is shown first, then the tester's slave path becomes the current entry, so each
    // harness starts ready to download from the pseudo-terminal.
    choosePort(tester.slavePath());
}

void WindowHarness::choosePort(const QString &path)
{
    auto *ports = child<QComboBox>("comPorts");
    // Clearing drops whatever the window's own enumeration listed; an empty path then leaves the
    // chooser with no entry.
    ports->clear();
    // A chooser with a placeholder text selects no added entry by itself.
    if (!path.isEmpty()) {
        ports->addItem(QStringLiteral("tester"), path);
        ports->setCurrentIndex(0);
    }
}

void WindowHarness::clickDownload()
{
    QTest::mouseClick(child<QPushButton>("downloadBtn"), Qt::LeftButton);
}

void WindowHarness::clickCancel()
{
    QTest::mouseClick(child<QPushButton>("cancelBtn"), Qt::LeftButton);
}

void WindowHarness::cancelAtFirstBytes()
{
    QPushButton *cancel = child<QPushButton>("cancelBtn");
    QObject::connect(device(), &QIODevice::readyRead, cancel, [cancel] {
        // Queued, so the click runs from the event loop after the readyRead handlers return, not
        // inside the device's signal.
        QMetaObject::invokeMethod(cancel, "click", Qt::QueuedConnection);
    });
}

bool WindowHarness::waitForCommands()
{
    return tester.waitForReceived(
        QByteArray(TesterProtocol::RemoteCommand) + TesterProtocol::ReadMemoryCommand, 10000);
}

Cv::WinSerialDeviceAsync *WindowHarness::device() const
{
    return window->findChild<Cv::WinSerialDeviceAsync *>();
}

QString WindowHarness::paneText() const
{
    return child<OutputView>("outputTextEdit")->toPlainText();
}

bool WindowHarness::downloadReply(const QByteArray &reply, ModalAnswerer::Handler answerSaveDialog)
{
    // Armed before the click, since the modal save dialog opens only after the download ends.
    // False comes from the first stage that fails: commands not seen in 10 s, send failing, no end
    // within 15 s, or data unlike reply.
    answerer.expect(std::move(answerSaveDialog));
    clickDownload();
    if (!waitForCommands() || !tester.send(reply))
        return false;
    const bool ended = QTest::qWaitFor(
        [this] { return !window->isDownloading() && answerer.pending() == 0; }, 15000);
    return ended && window->downloadedData() == reply;
}
