// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogcatcher.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>

// Filters events for every object in the application, so any dialog is caught wherever it opens;
// the destructor removes the filter again.
DialogCatcher::DialogCatcher(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

DialogCatcher::~DialogCatcher()
{
    qApp->removeEventFilter(this);
}

bool DialogCatcher::eventFilter(QObject *watched, QEvent *event)
{
    // Only a widget's Show event counts, and the filter always returns false, so each event still
    // reaches its target unchanged.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    // Queued, so the dialog's own loop is running when the answer comes.
    if (auto *dialog = qobject_cast<QFileDialog *>(watched)) {
        // Counted before the signal, so slots that check the count already see this dialog.
        ++saveDialogCount;
        emit saveDialogShown();
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    } else if (auto *box = qobject_cast<QMessageBox *>(watched)) {
        const QString text = box->text() + QLatin1Char(' ') + box->informativeText();
        messageTexts += text + QLatin1Char('\n');
        emit messageShown(text);
        QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
    }
    return false;
}
