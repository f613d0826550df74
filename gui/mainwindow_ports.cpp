// The port chooser: the listed ports with names a user recognises, plug-in detection, the
// choice kept across rebuilds and restarts, and a device path of the user's own.
#include "mainwindow.h"

#include "portenumeration.h"
#include "portnaming.h"
#include "portselection.h"
#include "portwatcher.h"
#include "settingskeys.h"
#include "typedport.h"

#include <QInputDialog>
#include <QSettings>
#include <QStatusBar>

// Lists the ports enumerated right now and names none as newly appeared, so nothing counts as
// plugged in and no status message is shown.
void MainWindow::refreshPorts()
{
    QList<PortInfo> ports;
    enumeratePorts(ports);
    showPorts(ports, QStringList());
}

// Compares the watcher's ports with shownPorts by port name. New names go to showPorts as appeared
// and the status bar names them. Plugged-in news wins over unplugged news. For example, with COM3
// and COM4 shown and COM4 and COM5 now present, COM5 appears, the message is "Plugged in: …" and
// COM3's removal goes unreported.
void MainWindow::portsChanged()
{
    // The chooser is locked while a port is open; the change is shown when the download ends.
    if (isDownloading()) {
        // cancelDownload checks this flag after it has deleted the device, then calls back here,
        // when isDownloading() is false.
        portsChangedMeanwhile = true;
        return;
    }
    portsChangedMeanwhile = false;

    const QList<PortInfo> &ports = portWatcher->ports();
    QStringList before;
    for (const PortInfo &info : std::as_const(shownPorts))
        before.append(info.portName);
    QStringList after;
    QStringList appeared;
    QStringList appearedNames;
    for (const PortInfo &info : ports) {
        after.append(info.portName);
        if (!before.contains(info.portName)) {
            appeared.append(info.portName);
            appearedNames.append(PortNaming::displayName(info));
        }
    }
    QStringList vanishedNames;
    for (const PortInfo &info : std::as_const(shownPorts)) {
        if (!after.contains(info.portName))
            vanishedNames.append(PortNaming::displayName(info));
    }

    showPorts(ports, appeared);

    if (!appearedNames.isEmpty())
        statusBar()->showMessage(
            tr("Plugged in: %1").arg(appearedNames.join(QStringLiteral(", "))));
    else if (!vanishedNames.isEmpty())
        statusBar()->showMessage(tr("Unplugged: %1").arg(vanishedNames.join(QStringLiteral(", "))));
}

void MainWindow::showPorts(const QList<PortInfo> &ports, const QStringList &appeared)
{
    QList<PortInfo> entries = ports;
    // The typed path becomes the last entry, with all three names set to the path. Because
    // shownPorts keeps only the listed ports, it is added again on every rebuild and is never
    // reported as plugged in or unplugged.
    if (!otherPortPath.isEmpty()) {
        PortInfo other;
        other.portName = otherPortPath;
        other.deviceName = otherPortPath;
        other.devicePath = otherPortPath;
        entries.append(other);
    }

    PortSelection::Situation situation;
    situation.currentName = currentPortName();
    situation.rememberedIdentity = rememberedIdentity;
    situation.storedName = QSettings().value(SettingsKeys::DevicePortName, QString()).toString();
    situation.appeared = appeared;
    // The index refers to entries, and the combo box is refilled in the same order, so the index
    // selects the chosen port there.
    const int selected = PortSelection::choose(entries, situation);

    ui.comPorts->clear();
    for (const PortInfo &info : std::as_const(entries))
        addPortEntry(info);
    ui.comPorts->setCurrentIndex(selected);
    shownPorts = ports;
}

// The device path goes in as the item's Qt::UserRole data, the role download() reads. The port
// name and stable identity have roles of their own, and the tooltip lines are joined by line
// feeds.
void MainWindow::addPortEntry(const PortInfo &info)
{
    QStringList tip{PortNaming::displayName(info)};
    const QString ids = PortNaming::usbIds(info);
    if (!ids.isEmpty())
        tip.append(tr("VID:PID %1").arg(ids));
    if (!info.serialNumber.isEmpty())
        tip.append(tr("Serial number: %1").arg(PortNaming::escapeField(info.serialNumber)));
    if (!info.stablePath.isEmpty())
        tip.append(PortNaming::escapeField(info.stablePath));

    const int index = ui.comPorts->count();
    ui.comPorts->addItem(QIcon(), PortNaming::displayName(info), info.devicePath);
    ui.comPorts->setItemData(index, info.portName, PortNameRole);
    ui.comPorts->setItemData(index, PortNaming::stableIdentity(info), IdentityRole);
    ui.comPorts->setItemData(index, tip.join(QLatin1Char('\n')), Qt::ToolTipRole);
}

QString MainWindow::currentPortName() const
{
    const int index = ui.comPorts->currentIndex();
    if (index < 0)
        return QString();
    const QVariant name = ui.comPorts->itemData(index, PortNameRole);
    // An entry that someone added by its text alone is known by that text.
    return name.isValid() ? name.toString() : ui.comPorts->itemText(index);
}

QString MainWindow::currentPortIdentity() const
{
    return ui.comPorts->currentData(IdentityRole).toString();
}

void MainWindow::portActivated(int)
{
    rememberCurrentPort();
}

// The identity is kept only in memory, for the next showPorts. storeCurrentPort also writes it and
// the name to the settings.
void MainWindow::rememberCurrentPort()
{
    rememberedIdentity = currentPortIdentity();
}

void MainWindow::storeCurrentPort()
{
    rememberCurrentPort();
    QSettings settings;
    settings.setValue(SettingsKeys::DevicePortName, currentPortName());
    settings.setValue(SettingsKeys::DevicePortIdentity, rememberedIdentity);
}

// The prompt starts with the current entry's path. A cancelled or blank answer changes nothing.
void MainWindow::chooseOtherPort()
{
    const QString current = ui.comPorts->currentData(DevicePathRole).toString();
    bool accepted = false;
    const QString typed = QInputDialog::getText(this, tr("Other Port"), TypedPort::prompt(),
                                                QLineEdit::Normal, current, &accepted)
                              .trimmed();
    if (!accepted || typed.isEmpty())
        return;
    QString problem;
    QString advice;
    // An empty result means the text was rejected, and problem and advice then say why.
    const QString path = TypedPort::check(typed, &problem, &advice);
    if (path.isEmpty()) {
        showWarning(problem, advice);
        return;
    }

    // A path that leads to a listed port, such as its stable path, chooses that entry, so
    // the adapter is remembered by its identity like any port picked from the list.
    for (int i = 0; i < shownPorts.size(); ++i) {
        // Index i of shownPorts is also i in the combo box, because listed ports come first in
        // that order and the typed path is always last.
        if (TypedPort::sameDevice(path, shownPorts.at(i).devicePath)) {
            ui.comPorts->setCurrentIndex(i);
            rememberCurrentPort();
            return;
        }
    }

    // Only one typed path is held; a new one replaces the last. After the rebuild, the last entry
    // is that path, so it is selected explicitly.
    otherPortPath = path;
    showPorts(shownPorts, QStringList());
    ui.comPorts->setCurrentIndex(ui.comPorts->count() - 1);
    rememberCurrentPort();
}
