// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QObject>

class QAbstractButton;
class QShortcut;
class QWidget;

// A key sequence for a push button that already carries a mnemonic (a button holds only one
// shortcut of its own): anywhere in the window, the key clicks the button while it is shown
// and enabled, and does nothing otherwise.
class ButtonShortcut : public QObject
{
    Q_OBJECT

public:
    // The shortcut is a child of window, this object of the shortcut.
    static ButtonShortcut *create(const QKeySequence &key, QAbstractButton *button,
                                  QWidget *window);

    QKeySequence key() const;
    QAbstractButton *button() const { return target; }

private:
    ButtonShortcut(QShortcut *shortcut, QAbstractButton *button);
    void activated();

    QShortcut *shortcut;
    QAbstractButton *target;
};
