// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QStatusBar;

// The status bar's look: the colours of text fields under a line, so that its messages read in
// light and dark colour schemes alike; the busy indicator paints the same background. A style
// sheet takes the palette's colours when it is set, so it is set again whenever the palette of
// the window around the bar changes, as when the desktop switches to a dark scheme.
class StatusBarLook : public QObject
{
    Q_OBJECT

public:
    static const char StyleSheet[];

    // The look is a child of bar, which has the window as its parent.
    explicit StatusBarLook(QStatusBar *bar);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    QStatusBar *bar;
};
