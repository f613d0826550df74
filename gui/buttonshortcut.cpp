// SPDX-License-Identifier: GPL-3.0-or-later
#include "buttonshortcut.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QWidget>

ButtonShortcut *ButtonShortcut::create(const QKeySequence &key, QAbstractButton *button,
                                       QWidget *window)
{
    // The shortcut is a child of window and this object a child of the shortcut, so both go with
    // the window.
    auto *shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    return new ButtonShortcut(shortcut, button);
}

ButtonShortcut::ButtonShortcut(QShortcut *shortcut, QAbstractButton *button)
    : QObject(shortcut), shortcut(shortcut), target(button)
{
    connect(shortcut, &QShortcut::activated, this, &ButtonShortcut::activated);
}

QKeySequence ButtonShortcut::key() const
{
    return shortcut->key();
}

void ButtonShortcut::activated()
{
    // For a hidden or disabled button the key does nothing.
    if (target->isVisible() && target->isEnabled())
        target->click();
}
