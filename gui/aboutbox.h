// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The About box: the toolkit's message box with the program's icon and one OK button, as wide
// as a window manager needs to show its whole title.
void showAboutBox(QWidget *parent, const QString &title, const QString &text);

// The width below which a window manager would cut title: the title in a bold title-bar font
// with room for the window's icon and buttons.
int aboutBoxMinimumWidth(const QString &title);
