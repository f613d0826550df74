// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;

// Turns the system's requests to stop into a signal on the main thread, where a program can end
// cleanly: its port or line closed, what arrived written. Only one watcher may be installed at
// a time; it gives the signals back as it found them when it goes.
class StopSignalWatcher : public QObject
{
    Q_OBJECT

public:
    enum Signal {
        Interrupt = 0x1, // Ctrl-C
        Terminate = 0x2, // an ordinary request to end, as from kill
        HangUp = 0x4,    // the terminal or the session went away
    };
    Q_ENUM(Signal)
    Q_DECLARE_FLAGS(SignalSet, Signal)

    // What a second request of the same kind does while the program is still ending.
    enum class Repeat {
        Reported, // it is reported again
        // The system's default: ends the program at once, in case the clean end hangs. During
        // a wait that a request to stop ends (StoppableWait on Unix), it ends that wait instead.
        EndsProcess,
    };

    StopSignalWatcher(SignalSet signalSet, Repeat onRepeat, QObject *parent = nullptr);
    ~StopSignalWatcher() override;

    // Takes over the watched signals. False when that failed; errorString() says why, and the
    // signals keep what they had.
    bool install();
    bool isActive() const;
    QString errorString() const;

    // Runs start, which may start threads, such that those threads never take any signal a
    // watcher can watch: a signal would cut their blocking calls short, and the main thread
    // must hear it. A signal arriving meanwhile waits and is handled afterwards.
    static bool startShielded(const std::function<bool()> &start);

signals:
    // Several requests that arrive together are one; which names the first of them.
    void stopRequested(StopSignalWatcher::Signal which);

private:
    void restore();
    void drain();

    SignalSet watched;
    Repeat repeat;
    QSocketNotifier *notifier = nullptr;
    QString error;
    bool installed = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(StopSignalWatcher::SignalSet)
