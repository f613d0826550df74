// SPDX-License-Identifier: GPL-3.0-or-later
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

// Polls every 10 ms from the start; a QTimer also fires inside the nested event loop that a modal
// dialog runs, so handlers reach dialogs that block the code that opened them.
ModalAnswerer::ModalAnswerer(QObject *parent) : QObject(parent)
{
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer.start();
}

// Handlers are queued in order, and each is spent on the next new modal widget that poll() finds.
void ModalAnswerer::expect(Handler handler)
{
    handlers.append(std::move(handler));
}

// Drops queued handlers and the record of seen dialogs; lastHandled is kept, so the dialog
// answered last is not answered again.
void ModalAnswerer::clear()
{
    handlers.clear();
    seenDialogs.clear();
}

void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // Skips when no modal widget is visible, when it is the one already answered (still open until
    // a queued accept runs), or when nothing is queued; such a dialog is neither recorded nor
    // answered.
    if (!modal || modal == lastHandled || !modal->isVisible() || handlers.isEmpty())
        return;
    lastHandled = modal;

    Seen seen;
    // Text, informative text and icon are read only from message boxes; other dialogs keep the
    // empty defaults.
    seen.className = QString::fromLatin1(modal->metaObject()->className());
    seen.title = modal->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        seen.text = box->text();
        seen.informativeText = box->informativeText();
        seen.icon = box->icon();
    }
    seenDialogs.append(seen);

    // Taken off the queue before it is called, so pending() already counts it as spent while it
    // runs.
    const Handler handler = handlers.takeFirst();
    handler(modal);
}

ModalAnswerer::Handler ModalAnswerer::clickMessageBox(int standardButton)
{
    // A widget that is not a message box, or a box without the asked button, is closed instead, so
    // a wrong guess does not leave a test waiting on a dialog.
    return [standardButton](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            modal->close();
            return;
        }
        if (QAbstractButton *button = box->button(QMessageBox::StandardButton(standardButton)))
            button->click();
        else
            box->close();
    };
}

ModalAnswerer::Handler ModalAnswerer::saveAs(const QString &path)
{
    return [path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        chooseFile(dialog, path);
        // Accepted through the event queue, after the handler and poll() have returned.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    };
}

void ModalAnswerer::chooseFile(QFileDialog *dialog, const QString &path)
{
    dialog->selectFile(path);
    // selectFile() leaves the name field alone while it has the keyboard focus, which it
    // gets as soon as the dialog is activated; on a loaded machine that comes first.
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(QFileInfo(path).fileName());
}

ModalAnswerer::Handler ModalAnswerer::cancelFileDialog()
{
    // Any dialog is rejected; another modal widget is closed.
    return [](QWidget *modal) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    };
}
