#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class OutputView;

// What the window shows of a download's bytes, apart from the bytes it keeps: the text without
// carriage returns, with long runs broken for display, reaching the view at display rate in
// slices rather than once per read, and what is left shown when the download ends.
class OutputPane : public QObject
{
    Q_OBJECT

public:
    // A run of text without a line feed longer than this is broken for display, so that a reply
    // with CR-only line ends (one endless line once the CRs are gone) stays cheap to show.
    static constexpr int RunLimit = 1024;
    // How much of the pending bytes one display tick shows: a flood reaches the view in slices
    // that keep the window responsive, while the bytes reach the download at once.
    static constexpr int SliceBytes = 1024 * 1024;
    // What the end of a download still shows at once; a larger rest follows at display rate,
    // so that the port closes and the save dialog opens without waiting for it.
    static constexpr int EndBytes = 64 * 1024;
    // Time between two display ticks, in milliseconds.
    static constexpr int TickMs = 25;

    explicit OutputPane(OutputView *view, QObject *parent = nullptr);

    // Empties the view and drops what has not been shown: a new download starts.
    void clear();
    // Received bytes, shown at the next display tick.
    void append(const QByteArray &chunk);
    // One display tick: shows up to SliceBytes of the pending bytes.
    void showNext();
    // The download has ended: a small rest is shown at once, a larger one follows tick by tick.
    void finish();

    qint64 pendingBytes() const { return pending.size() - pendingFrom; }
    bool isTicking() const { return timer.isActive(); }

    // The display text of `size` received bytes: carriage returns dropped, a line feed added
    // where a run reaches RunLimit. `run` is the length of the run the bytes continue, and is
    // updated to the run they leave.
    static QByteArray displayText(const char *bytes, int size, int *run);

private:
    OutputView *const view;
    QTimer timer;
    // Received bytes waiting for the view, from pendingFrom on.
    QByteArray pending;
    int pendingFrom = 0;
    // The length of the unbroken run at the end of the view.
    int run = 0;
};
