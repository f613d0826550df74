// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "portinfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;
class PortWatcher;

// The port chooser: fills a combo box with the present ports under names a user recognises,
// notices adapters being plugged in and out, keeps the choice across rebuilds and restarts
// (by the adapter's stable identity where it has one), and offers a device path of the user's
// own beside the listed ports.
class PortChooser : public QObject
{
    Q_OBJECT

public:
    // What the entries carry besides their text.
    enum PortRole {
        DevicePathRole = Qt::UserRole, // what the download opens
        PortNameRole,                  // what the settings store keeps
        IdentityRole,                  // the adapter's stable identity, if it has one
    };

    // Reads the stored choice; the box stays empty until refresh(). Dialogs are children of
    // dialogParent.
    PortChooser(QComboBox *box, QWidget *dialogParent);

    // Rebuilds the list from the ports present now and selects the chosen one again.
    void refresh();
    // Watches for ports coming and going from now on, compared with the list shown.
    void startWatching();
    // Asks for a device path (Tools > Other Port...) and makes it, or the listed port it leads
    // to, the chosen one.
    void chooseOtherPort();
    // While locked (a download runs), changes of the ports wait; unlocking shows them.
    void setLocked(bool locked);

    // The current entry's device path, port name (as stored) and stable identity.
    QString currentDevicePath() const;
    QString currentPortName() const;
    QString currentPortIdentity() const;
    // Takes the current entry as the user's choice and stores it.
    void storeCurrentPort();

signals:
    // A change of the ports worth a status message: what was plugged in or unplugged.
    void statusMessage(const QString &text);

private:
    void portsChanged();
    void showPorts(const QList<PortInfo> &ports, const QStringList &appeared);
    void addPortEntry(const PortInfo &info);
    void rememberCurrentPort();

    QComboBox *const box;
    QWidget *const dialogParent;
    // Plug-in detection and what the chooser was last built from.
    PortWatcher *watcher = nullptr;
    QList<PortInfo> shownPorts;
    bool locked = false;
    bool changedMeanwhile = false;
    // A device path typed through Tools > Other Port..., offered beside the listed ports.
    QString otherPortPath;
    // The stable identity of the adapter the user chose last, found again under a new name.
    QString rememberedIdentity;
};
