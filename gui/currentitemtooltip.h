// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QComboBox;

// Shows the tooltip of a combo box's current entry on the closed box too, where the toolkit
// shows entries' tooltips only in the open list. The port chooser's entries carry what their
// shortened names leave out: the adapter's IDs, serial number and stable path.
class CurrentItemToolTip : public QObject
{
    Q_OBJECT

public:
    // The filter is a child of box.
    explicit CurrentItemToolTip(QComboBox *box);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *box;
};
