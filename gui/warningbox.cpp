// SPDX-License-Identifier: GPL-3.0-or-later
#include "warningbox.h"

#include <QMessageBox>

namespace WarningBox {

void show(QWidget *parent, const QString &text, const QString &informativeText)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setText(text);
    box.setInformativeText(informativeText);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    // exec() runs a local event loop and returns only once the user closes the box, which lives on
    // the stack until then.
    box.exec();
}

} // namespace WarningBox
