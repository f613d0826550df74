// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QFileDialog;
class QMessageBox;
class QWidget;

// Answers the modal dialogs that the window under test opens, one handler per dialog, from
// inside the dialog's own event loop, and remembers what each dialog showed.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    struct Seen
    {
        QString className;
        QString title;
        QString text;
        QString informativeText;
        int icon = 0;
    };
    using Handler = std::function<void(QWidget *modal)>;

    explicit ModalAnswerer(QObject *parent = nullptr);

    void expect(Handler handler);
    int pending() const { return handlers.size(); }
    const QList<Seen> &seen() const { return seenDialogs; }
    void clear();

    // Ready-made handlers.
    static Handler clickMessageBox(int standardButton);
    static Handler saveAs(const QString &path);
    static Handler cancelFileDialog();
    // Names path in an open file dialog, whatever has the focus.
    static void chooseFile(QFileDialog *dialog, const QString &path);

private:
    void poll();

    QTimer timer;
    QList<Handler> handlers;
    QList<Seen> seenDialogs;
    QPointer<QWidget> lastHandled;
};
