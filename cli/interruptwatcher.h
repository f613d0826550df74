#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns Ctrl-C (SIGINT), SIGTERM and SIGHUP into a signal on the main thread, where the
// download can end cleanly: the port closed, what arrived written. A second Ctrl-C ends the
// program at once, in case that clean end hangs on a blocked output. One watcher per process.
class InterruptWatcher : public QObject
{
    Q_OBJECT

public:
    explicit InterruptWatcher(QObject *parent = nullptr);
    ~InterruptWatcher() override;

    // False when the handlers could not be installed; errorString() says why.
    bool isActive() const;
    QString errorString() const;

    // Runs start, which may start threads, such that those threads never take the watched
    // signals: a signal would cut their blocking reads short, and the main thread must hear
    // it. A signal arriving meanwhile waits and is handled afterwards.
    static bool startShielded(const std::function<bool()> &start);

signals:
    void interrupted();

private:
    void readSignals();

    QSocketNotifier *notifier = nullptr;
    QString error;
};
