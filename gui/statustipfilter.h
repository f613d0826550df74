// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QStatusBar;

// Keeps the window's own status message when the pointer passes over menus. Menu entries
// without a status tip send an empty one, which the toolkit would show as an empty message
// and so wipe an instruction such as "Now initiate the download on the tester" for good. An
// empty tip is ignored unless a real tip is showing, and the message that a real tip covered
// comes back when the tip ends.
class StatusTipFilter : public QObject
{
    Q_OBJECT

public:
    // Filters the status tips that reach window; the filter is a child of window.
    StatusTipFilter(QObject *window, QStatusBar *statusBar);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStatusBar *statusBar;
    bool showingTip = false;
    QString shownTip;
    QString coveredMessage;
};
