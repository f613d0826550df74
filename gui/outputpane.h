// SPDX-License-Identifier: GPL-3.0-or-later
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
    static constexpr int SliceBytes = 256 * 1024;
    // What the end of a download still shows at once; a larger rest follows at display rate,
    // so that the port closes and the save dialog opens without waiting for it.
    static constexpr int EndBytes = 64 * 1024;
    // Time from the arrival of new bytes to the display tick that shows them, in milliseconds:
    // ten ticks a second keep a slow line's text moving smoothly, and each costs a repaint.
    static constexpr int TickMs = 100;
    // Time between two ticks while a flood is still being shown slice by slice, so that it is
    // shown soon after it came.
    static constexpr int CatchUpTickMs = 50;

    // Shows in `view` the bytes that arrive in `received`, which only grows until clear().
    OutputPane(OutputView *view, const QByteArray *received, QObject *parent = nullptr);

    // Empties the view: a new download starts, and `received` has been emptied.
    void clear();
    // Empties the view and shows the bytes that arrive in `bytes` from now on instead.
    void clear(const QByteArray *bytes);
    // More bytes have arrived in `received`; they are shown at the next display tick.
    void dataArrived();
    // One display tick: shows up to SliceBytes of the pending bytes.
    void showNext();
    // The download has ended: a small rest is shown at once, a larger one follows tick by tick.
    void finish();

    qint64 pendingBytes() const { return qMax<qint64>(0, received->size() - shown); }
    bool isTicking() const { return timer.isActive(); }

private:
    OutputView *const view;
    // The download's bytes; those from `shown` on wait for the view. They are read from there
    // rather than copied, so a flood is not kept twice while the view catches up.
    const QByteArray *received;
    qint64 shown = 0;
    QTimer timer;
    // The length of the unbroken run at the end of the view.
    int run = 0;
};
