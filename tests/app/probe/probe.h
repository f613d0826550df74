// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

class QWidget;

// Plays one session with the program and writes what it saw, one "key=value" line each, to
// the file named by LUMADEX_PROBE_REPORT. LUMADEX_PROBE says what to do with the language
// asked at the first start: a language code to choose it, "cancel" to cancel. With a window
// shown it opens the help page (caught, not opened), the About box, and Change Language...
// (choosing the same language and declining the restart), then closes the window.
class Probe : public QObject
{
    Q_OBJECT

public:
    explicit Probe(QObject *parent = nullptr);
    ~Probe() override;

public slots:
    void openUrl(const QUrl &url);

private:
    enum class State { FirstStart, Window, About, ChangeLanguage, Question, Closing, Done };

    void poll();
    bool firstStart();
    bool window();
    bool about();
    bool changeLanguage();
    bool question();
    bool closing();
    void report(const QString &key, const QString &value);
    bool chooseLanguage(QWidget *dialog);
    static QWidget *modal(const char *className);
    static QWidget *mainWindow();
    static void triggerLater(QWidget *window, const char *actionName);

    QString choice;
    QString reportPath;
    State state = State::FirstStart;
    QTimer timer;
    QElapsedTimer sinceProgress;
};
