// SPDX-License-Identifier: GPL-3.0-or-later
#include "probe.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

static const int ProgressLimitMs = 60000;

// Reads both environment variables once, at construction; an unset variable leaves an empty
// string.
Probe::Probe(QObject *parent)
    : QObject(parent), choice(qEnvironmentVariable("LUMADEX_PROBE")),
      reportPath(qEnvironmentVariable("LUMADEX_PROBE_REPORT"))
{
    // Routes every file URL that the program passes to QDesktopServices::openUrl to the openUrl
    // slot, so the help page is recorded rather than opened; the slot is named by string, so it
    // must stay a slot taking a QUrl.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
    connect(&timer, &QTimer::timeout, this, &Probe::poll);
    // Every 20 ms tick runs at most one state's step, on the main thread, between the program's
    // own events.
    timer.start(20);
    // Starts the no-progress clock that poll restarts after each step that succeeds.
    sinceProgress.start();
}

Probe::~Probe()
{
    // Removes the handler so that later file URLs no longer reach this object once it is
    // destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void Probe::openUrl(const QUrl &url)
{
    report(QStringLiteral("help.url"), url.toString());
}

// Opens the report anew for each line in append mode, so lines land in call order and stay on disk
// if the program ends abruptly; if the file can't be opened, the line is dropped without notice.
void Probe::report(const QString &key, const QString &value)
{
    QFile file(reportPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    // Backslashes are doubled before newlines are written as \n, so a value never splits across
    // lines; ProbedRun::run undoes both replacements when it reads the report.
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    file.write((key + QLatin1Char('=') + escaped + QLatin1Char('\n')).toUtf8());
}

QWidget *Probe::modal(const char *className)
{
    // Only the active modal widget is looked at, so a dialog lying behind another modal one is not
    // found until it comes on top.
    QWidget *widget = QApplication::activeModalWidget();
    // inherits checks the whole meta-object chain, so a subclass of the named class matches too.
    if (widget && widget->isVisible() && widget->inherits(className))
        return widget;
    return nullptr;
}

QWidget *Probe::mainWindow()
{
    // Takes the first visible top-level widget whose class is or inherits MainWindow.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->inherits("MainWindow"))
            return widget;
    }
    return nullptr;
}

void Probe::triggerLater(QWidget *window, const char *actionName)
{
    QObject *action = window->findChild<QAction *>(QLatin1String(actionName));
    // Queued so that the action runs after poll returns; an action that opens a modal dialog would
    // otherwise block inside this call, and no later tick could see the dialog.
    QMetaObject::invokeMethod(action, "trigger", Qt::QueuedConnection);
}

bool Probe::chooseLanguage(QWidget *dialog)
{
    // The dialog's children languageCombo and buttonBox, and its Ok and Cancel buttons, are used
    // without null checks.
    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("languageCombo"));
    QStringList languages;
    for (int i = 0; i < combo->count(); ++i)
        languages.append(combo->itemText(i));
    report(QStringLiteral("languages"), languages.join(QLatin1Char(',')));
    report(QStringLiteral("title"), dialog->windowTitle());
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    report(QStringLiteral("ok"), buttons->button(QDialogButtonBox::Ok)->text());
    report(QStringLiteral("cancel"), buttons->button(QDialogButtonBox::Cancel)->text());

    // The choice is matched against each item's data under role UserRole + 1, not against its
    // shown text; for example "de", not "Deutsch".
    const int index = combo->findData(choice, Qt::UserRole + 1);
    // Both "cancel" and a choice that no item carries click Cancel, and the false result tells the
    // caller to skip the window steps.
    if (choice == QLatin1String("cancel") || index < 0) {
        report(QStringLiteral("dialog"), QStringLiteral("cancelled"));
        buttons->button(QDialogButtonBox::Cancel)->click();
        return false;
    }
    combo->setCurrentIndex(index);
    report(QStringLiteral("dialog"), QStringLiteral("chose ") + choice);
    buttons->button(QDialogButtonBox::Ok)->click();
    return true;
}

bool Probe::firstStart()
{
    // Either the language dialog or a main window shows that start-up is over; if neither is
    // visible yet, the next tick tries again.
    if (QWidget *dialog = modal("DialogLanguage")) {
        report(QStringLiteral("stage"), QStringLiteral("first start"));
        // A cancelled first start goes straight to Done, because no window is expected after it.
        state = chooseLanguage(dialog) ? State::Window : State::Done;
        return true;
    }
    if (mainWindow()) {
        report(QStringLiteral("stage"), QStringLiteral("window without asking"));
        state = State::Window;
        return true;
    }
    return false;
}

bool Probe::window()
{
    QWidget *window = mainWindow();
    // Waits while any modal widget is still open, such as the language dialog closing, so that
    // actions go to an idle window.
    if (!window || QApplication::activeModalWidget())
        return false;
    report(QStringLiteral("stage"), QStringLiteral("window"));
    auto *fileMenu = window->findChild<QMenu *>(QStringLiteral("menuFile"));
    report(QStringLiteral("file"), fileMenu->title());
    // A drawn icon answers the size asked for; an image only its own.
    report(QStringLiteral("icon.size"),
           QString::number(window->windowIcon().actualSize(QSize(512, 512)).width()));
    // Triggered directly, after the "window" stage line, so the help.url line that openUrl writes
    // is filed under window/help.url.
    window->findChild<QAction *>(QStringLiteral("actionHelp"))->trigger();
    // About is queued because its box is modal; about() picks the box up on a later tick.
    triggerLater(window, "actionAbout");
    state = State::About;
    return true;
}

bool Probe::about()
{
    auto *box = qobject_cast<QMessageBox *>(modal("QMessageBox"));
    if (!box)
        return false;
    report(QStringLiteral("stage"), QStringLiteral("about"));
    report(QStringLiteral("title"), box->windowTitle());
    report(QStringLiteral("text"), box->text());
    // The box is closed before Change Language is queued, so the next modal widget found is the
    // language dialog.
    box->accept();
    triggerLater(mainWindow(), "actionChangeLanguage");
    state = State::ChangeLanguage;
    return true;
}

bool Probe::changeLanguage()
{
    QWidget *dialog = modal("DialogLanguage");
    if (!dialog)
        return false;
    report(QStringLiteral("stage"), QStringLiteral("change language"));
    // Choosing a language leads to the restart question; cancelling skips straight to closing.
    state = chooseLanguage(dialog) ? State::Question : State::Closing;
    return true;
}

bool Probe::question()
{
    auto *box = qobject_cast<QMessageBox *>(modal("QMessageBox"));
    if (!box)
        return false;
    report(QStringLiteral("stage"), QStringLiteral("question"));
    report(QStringLiteral("yes"), box->button(QMessageBox::Yes)->text());
    report(QStringLiteral("no"), box->button(QMessageBox::No)->text());
    // No declines the restart, so the same program run goes on to closing.
    box->button(QMessageBox::No)->click();
    state = State::Closing;
    return true;
}

bool Probe::closing()
{
    QWidget *window = mainWindow();
    // Waits until the question box has gone before it closes the window.
    if (!window || QApplication::activeModalWidget())
        return false;
    // Reported before the close, since closing the last window may end the program.
    report(QStringLiteral("stage"), QStringLiteral("done"));
    window->close();
    state = State::Done;
    return true;
}

void Probe::poll()
{
    // Set when the current state's step found what it was waiting for on this tick.
    bool progressed = false;
    switch (state) {
    case State::FirstStart:
        progressed = firstStart();
        break;
    case State::Window:
        progressed = window();
        break;
    case State::About:
        progressed = about();
        break;
    case State::ChangeLanguage:
        progressed = changeLanguage();
        break;
    case State::Question:
        progressed = question();
        break;
    case State::Closing:
        progressed = closing();
        break;
    case State::Done:
        // Done stops the timer; the probe then stays idle until the program ends.
        timer.stop();
        return;
    }
    // Each successful step restarts the clock, so the 60 s limit applies to each wait on its own,
    // not to the whole run.
    if (progressed) {
        sinceProgress.restart();
        return;
    }
    if (sinceProgress.elapsed() < ProgressLimitMs)
        return;
    // Something never came: end the program rather than leave the test waiting.
    report(QStringLiteral("stage"), QStringLiteral("timed out"));
    // Set before the windows are closed, so any later tick stops at Done.
    state = State::Done;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Dialogs are rejected rather than closed, so a dialog running its own event loop returns
        // as if cancelled.
        if (auto *dialog = qobject_cast<QDialog *>(widget))
            dialog->reject();
        else
            widget->close();
    }
}
