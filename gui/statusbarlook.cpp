// SPDX-License-Identifier: GPL-3.0-or-later
#include "statusbarlook.h"

#include <QEvent>
#include <QStatusBar>

const char StatusBarLook::StyleSheet[] = "QStatusBar { background-color: palette(base); "
                                         "color: palette(text); "
                                         "border-top: 1px solid palette(mid); }";

StatusBarLook::StatusBarLook(QStatusBar *bar) : QObject(bar), bar(bar)
{
    apply();
    // The bar's own palette changes with every sheet set; the window's only with the scheme.
    if (QWidget *window = bar->parentWidget())
        window->installEventFilter(this);
}

bool StatusBarLook::eventFilter(QObject *watched, QEvent *event)
{
    // Once the change has reached the bar too.
    if (watched == bar->parentWidget() && event->type() == QEvent::PaletteChange)
        QMetaObject::invokeMethod(this, &StatusBarLook::apply, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void StatusBarLook::apply()
{
    // Set anew, the sheet is read again with the palette as it is now.
    bar->setStyleSheet(QString());
    bar->setStyleSheet(QLatin1String(StyleSheet));
}
