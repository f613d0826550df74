// SPDX-License-Identifier: GPL-3.0-or-later
#include "currentitemtooltip.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QToolTip>

CurrentItemToolTip::CurrentItemToolTip(QComboBox *box) : QObject(box), box(box)
{
    box->installEventFilter(this);
}

bool CurrentItemToolTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != box || event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    const QString tip = box->currentData(Qt::ToolTipRole).toString();
    // Without an entry's own tip, the box's own (if any) shows as usual.
    if (tip.isEmpty())
        return false;
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, box);
    return true;
}
