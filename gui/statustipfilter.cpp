// SPDX-License-Identifier: GPL-3.0-or-later
#include "statustipfilter.h"

#include <QEvent>
#include <QStatusBar>
#include <QStatusTipEvent>

StatusTipFilter::StatusTipFilter(QObject *window, QStatusBar *statusBar)
    : QObject(window), statusBar(statusBar)
{
    window->installEventFilter(this);
}

bool StatusTipFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::StatusTip)
        return QObject::eventFilter(watched, event);

    const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
    if (!tip.isEmpty()) {
        // Only the first of consecutive tips saves the message, so moving from one menu entry to
        // the next never saves a tip as the covered message.
        if (!showingTip)
            coveredMessage = statusBar->currentMessage();
        showingTip = true;
        shownTip = tip;
        statusBar->showMessage(tip);
    } else if (showingTip) {
        showingTip = false;
        // Unless the window has put a message of its own there meanwhile.
        if (statusBar->currentMessage() == shownTip)
            statusBar->showMessage(coveredMessage);
    }
    // Every status tip stops here, so the toolkit never shows an empty one itself.
    return true;
}
