// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// How the window tells of a failure: a modal warning box of its own, with OK only and no title
// of its own (the title bar shows the product's name).
namespace WarningBox {

void show(QWidget *parent, const QString &text, const QString &informativeText);

} // namespace WarningBox
