// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QDialog;
class MainWindow;

// Plays the user while the program runs its own event loops (start-up, modal dialogs): each
// step is tried from a timer until it reports that it has acted. A step that never gets its
// turn within the limit is recorded, and every open window is then closed, so the program's
// loops end and the test can report the step instead of hanging.
class UiScript : public QObject
{
    Q_OBJECT

public:
    using Step = std::function<bool()>;

    explicit UiScript(int limitMs = 30000, QObject *parent = nullptr);

    // Steps run in the order added; the first starts with the next event loop.
    void then(const QString &name, Step step);
    // Runs at every turn, before the current step: for watching what must not appear.
    void always(std::function<void()> watcher);
    // Triggers an action once the current step has returned, so that a modal dialog it opens
    // runs its loop outside the step and the script keeps its turns.
    static void triggerLater(QObject *window, const char *actionName);
    bool isFinished() const { return steps.isEmpty(); }
    // The name of the step that timed out, empty while none has.
    QString timedOutStep() const { return timedOut; }

    // What a step looks for: the visible top-level widget of that class, or null.
    static MainWindow *visibleMainWindow();
    template <typename T> static T *modal() { return qobject_cast<T *>(activeModal()); }

private:
    static QWidget *activeModal();
    void poll();
    void closeEverything();

    struct NamedStep
    {
        QString name;
        Step step;
    };
    QList<NamedStep> steps;
    QList<std::function<void()>> watchers;
    QString timedOut;
    QTimer timer;
    QElapsedTimer clock;
    int limitMs;
};
