// SPDX-License-Identifier: GPL-3.0-or-later
#include "portchooser.h"

#include "portenumeration.h"
#include "portnaming.h"
#include "portselection.h"
#include "portwatcher.h"
#include "programsettings.h"
#include "typedport.h"
#include "warningbox.h"
#include "windowtext.h"

#include <QComboBox>
#include <QIcon>
#include <QInputDialog>

// A stored name that TypedPort::isOfferable() accepts becomes the extra entry again. Only
// activated, which the combo box emits for a user's choice, remembers the identity, so a rebuild's
// own setCurrentIndex() leaves the user's choice in place.
PortChooser::PortChooser(QComboBox *box, QWidget *dialogParent)
    : QObject(dialogParent), box(box), dialogParent(dialogParent)
{
    // A device path typed earlier through Other Port... is offered again while it exists.
    const QString storedPort = ProgramSettings::portName();
    if (TypedPort::isOfferable(storedPort))
        otherPortPath = storedPort;
    rememberedIdentity = ProgramSettings::portIdentity();

    connect(box, &QComboBox::activated, this, &PortChooser::rememberCurrentPort);
}

void PortChooser::startWatching()
{
    // A second call keeps the watcher already running; the first one starts it from the ports
    // shown so far, so only later changes count as plugged in or out.
    if (watcher)
        return;
    watcher = new PortWatcher(this);
    connect(watcher, &PortWatcher::portsChanged, this, &PortChooser::portsChanged);
    watcher->start(shownPorts);
}

void PortChooser::setLocked(bool lock)
{
    locked = lock;
    // A change that came while locked is shown now, from the watcher's current ports.
    if (!locked && changedMeanwhile)
        portsChanged();
}

void PortChooser::refresh()
{
    QList<PortInfo> ports;
    enumeratePorts(ports);
    // No port counts as newly plugged in here, and no status message is sent.
    showPorts(ports, QStringList());
}

void PortChooser::portsChanged()
{
    // The chooser is locked while a port is open; the change is shown when the download ends.
    if (locked) {
        changedMeanwhile = true;
        return;
    }
    changedMeanwhile = false;

    // Ports are matched by portName: a name missing before is plugged in, and a name missing after
    // is unplugged.
    const QList<PortInfo> &ports = watcher->ports();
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

    // When ports come and go at once, only the plugged-in message is shown.
    if (!appearedNames.isEmpty())
        emit statusMessage(
            WindowText::tr("Plugged in: %1").arg(appearedNames.join(QStringLiteral(", "))));
    else if (!vanishedNames.isEmpty())
        emit statusMessage(
            WindowText::tr("Unplugged: %1").arg(vanishedNames.join(QStringLiteral(", "))));
}

void PortChooser::showPorts(const QList<PortInfo> &ports, const QStringList &appeared)
{
    QList<PortInfo> entries = ports;
    // The typed path is appended after the listed ports, so the first entries of the box keep the
    // indexes of shownPorts and the typed entry is the last.
    if (!otherPortPath.isEmpty()) {
        PortInfo other;
        other.portName = otherPortPath;
        other.deviceName = otherPortPath;
        other.devicePath = otherPortPath;
        entries.append(other);
    }

    PortSelection::Situation situation;
    // Read before the box is cleared, so the choice shown now can be chosen again from the new
    // list.
    situation.currentName = currentPortName();
    situation.rememberedIdentity = rememberedIdentity;
    situation.storedName = ProgramSettings::portName();
    situation.appeared = appeared;
    const int selected = PortSelection::choose(entries, situation);

    box->clear();
    // Shown in the empty chooser: what the user can do about it.
    box->setPlaceholderText(entries.isEmpty()
                                ? WindowText::tr("No adapter found — plug in the tester's USB "
                                                 "cable")
                                : WindowText::tr("Choose the tester's adapter"));
    for (const PortInfo &info : std::as_const(entries))
        addPortEntry(info);
    box->setCurrentIndex(selected);
    // The typed entry is not kept here, so the next comparison of ports sees only the listed ones.
    shownPorts = ports;
}

void PortChooser::addPortEntry(const PortInfo &info)
{
    QStringList tip{PortNaming::displayName(info)};
    const QString ids = PortNaming::usbIds(info);
    if (!ids.isEmpty())
        tip.append(WindowText::tr("VID:PID %1").arg(ids));
    if (!info.serialNumber.isEmpty())
        tip.append(
            WindowText::tr("Serial number: %1").arg(PortNaming::escapeField(info.serialNumber)));
    if (!info.stablePath.isEmpty())
        tip.append(PortNaming::escapeField(info.stablePath));

    const int index = box->count();
    // The device path goes in as the item data, which is DevicePathRole.
    box->addItem(QIcon(), PortNaming::displayName(info), info.devicePath);
    box->setItemData(index, info.portName, PortNameRole);
    box->setItemData(index, PortNaming::stableIdentity(info), IdentityRole);
    // The tooltip shows the name, then the USB ids, the serial number and the stable path where
    // each is known, one to a line.
    box->setItemData(index, tip.join(QLatin1Char('\n')), Qt::ToolTipRole);
}

QString PortChooser::currentDevicePath() const
{
    return box->itemData(box->currentIndex(), DevicePathRole).toString();
}

QString PortChooser::currentPortName() const
{
    const int index = box->currentIndex();
    if (index < 0)
        return QString();
    const QVariant name = box->itemData(index, PortNameRole);
    // An entry that someone added by its text alone is known by that text.
    return name.isValid() ? name.toString() : box->itemText(index);
}

QString PortChooser::currentPortIdentity() const
{
    return box->currentData(IdentityRole).toString();
}

void PortChooser::rememberCurrentPort()
{
    // Kept in memory only; storeCurrentPort() also writes the name and identity to the settings.
    rememberedIdentity = currentPortIdentity();
}

void PortChooser::storeCurrentPort()
{
    rememberCurrentPort();
    ProgramSettings::setPort(currentPortName(), rememberedIdentity);
}

void PortChooser::chooseOtherPort()
{
    const QString current = box->currentData(DevicePathRole).toString();
    bool accepted = false;
    const QString typed =
        QInputDialog::getText(dialogParent, WindowText::tr("Other Port"), TypedPort::prompt(),
                              QLineEdit::Normal, current, &accepted)
            .trimmed();
    if (!accepted || typed.isEmpty())
        return;
    QString problem;
    QString advice;
    // An empty path means the check failed, with its problem and advice filled in for the warning.
    const QString path = TypedPort::check(typed, &problem, &advice);
    if (path.isEmpty()) {
        WarningBox::show(dialogParent, problem, advice);
        return;
    }

    // A path that leads to a listed port, such as its stable path, chooses that entry, so
    // the adapter is remembered by its identity like any port picked from the list.
    for (int i = 0; i < shownPorts.size(); ++i) {
        // The indexes of shownPorts are those of the box, because the listed entries come first.
        if (TypedPort::sameDevice(path, shownPorts.at(i).devicePath)) {
            box->setCurrentIndex(i);
            rememberCurrentPort();
            return;
        }
    }

    // Only one typed path is kept: a new one replaces the last. Rebuilding from the same ports
    // adds it as the last entry, which is then selected; setCurrentIndex() emits no activated, so
    // the identity is remembered here.
    otherPortPath = path;
    showPorts(shownPorts, QStringList());
    box->setCurrentIndex(box->count() - 1);
    rememberCurrentPort();
}
