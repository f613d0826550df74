#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// Turns an interrupt or termination request into a signal of the event loop, so that the
// simulator ends like after --once: its thread stopped, its link removed.
class StopSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit StopSignalWatcher(QObject *parent = nullptr);
    ~StopSignalWatcher() override;

    // Takes over the signals; only one watcher may do so at a time.
    bool install();
    QString errorString() const;

signals:
    void stopRequested();

private:
    void drain();

    QSocketNotifier *m_notifier = nullptr;
    QString m_error;
    bool m_installed = false;
};
