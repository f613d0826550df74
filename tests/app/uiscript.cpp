// SPDX-License-Identifier: GPL-3.0-or-later
#include "uiscript.h"

#include "mainwindow.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

UiScript::UiScript(int limitMs, QObject *parent) : QObject(parent), limitMs(limitMs)
{
    // Every 10 ms a tick runs the watchers and tries the current step, so with the default 30000
    // ms limit a step gets about 3000 tries.
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, &UiScript::poll);
    timer.start();
    // The first step's limit is counted from construction, not from when an event loop starts.
    clock.start();
}

void UiScript::then(const QString &name, Step step)
{
    steps.append({name, std::move(step)});
}

void UiScript::always(std::function<void()> watcher)
{
    watchers.append(std::move(watcher));
}

void UiScript::triggerLater(QObject *window, const char *actionName)
{
    QObject *action = window->findChild<QObject *>(QLatin1String(actionName));
    // Queued, so trigger runs from the event loop after the calling step has returned.
    QMetaObject::invokeMethod(action, "trigger", Qt::QueuedConnection);
}

MainWindow *UiScript::visibleMainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<MainWindow *>(widget);
        if (window && window->isVisible())
            return window;
    }
    return nullptr;
}

QWidget *UiScript::activeModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

void UiScript::poll()
{
    // After a time-out, every later tick closes windows again, so windows opened afterwards also
    // end.
    if (!timedOut.isEmpty()) {
        closeEverything();
        return;
    }
    for (const auto &watcher : watchers)
        watcher();
    if (steps.isEmpty())
        return;
    if (steps.first().step()) {
        steps.removeFirst();
        // Restarting the clock gives each step its own full limit, counted from the previous
        // step's success.
        clock.restart();
        return;
    }
    if (clock.elapsed() > limitMs) {
        timedOut = steps.first().name;
        closeEverything();
    }
}

void UiScript::closeEverything()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        // Rejecting a dialog ends its exec loop; other windows are closed instead.
        if (auto *dialog = qobject_cast<QDialog *>(widget))
            dialog->reject();
        else
            widget->close();
    }
}
