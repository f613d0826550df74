// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into the program under measurement (LD_PRELOAD) and nowhere else: notes when the
// main window has been shown and painted, and ends the program. The program itself is the
// one that users start, unchanged.
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

const char ShownFileVariable[] = "LUMADEX_BENCH_SHOWN_FILE";

void writeShownTime()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    const QByteArray path = qgetenv(ShownFileVariable);
    if (FILE *file = std::fopen(path.constData(), "w")) {
        std::fprintf(file, "%lld\n", ns);
        std::fclose(file);
    }
}

bool isMainWindowOf(QWindow *window)
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->windowHandle() == window && qobject_cast<QMainWindow *>(widget))
            return true;
    }
    return false;
}

// Waits for the main window's first exposure. The window paints while handling it, so the
// next turn of the event loop finds it on screen and the program ready for input.
class ShownWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (done || event->type() != QEvent::Expose || !watched->isWindowType())
            return false;
        if (!isMainWindowOf(static_cast<QWindow *>(watched)))
            return false;
        done = true;
        QTimer::singleShot(0, qApp, [] {
            writeShownTime();
            QCoreApplication::quit();
        });
        return false;
    }

private:
    bool done = false;
};

void installWatcher()
{
    if (qEnvironmentVariableIsEmpty(ShownFileVariable))
        return;
    QCoreApplication::instance()->installEventFilter(
        new ShownWatcher(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installWatcher)
