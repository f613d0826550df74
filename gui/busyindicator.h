// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBasicTimer>
#include <QWidget>

// The status bar's sign that a download is running: a block that sweeps across a framed track
// for as long as the indicator is shown. It paints every pixel of its own rectangle and moves
// at a modest frame rate, so each frame repaints this small widget only, never the status bar
// around it (a toolkit progress bar in busy mode animates through the style, which with the
// status bar's style sheet repaints and lays out the whole bar at every frame).
class BusyIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit BusyIndicator(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Time between two frames in milliseconds.
    static int frameInterval();
    // The frames shown since the indicator was created; it advances only while shown.
    int frameCount() const { return frames; }
    bool isAnimating() const { return timer.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    QBasicTimer timer;
    int frames = 0;
};
