// SPDX-License-Identifier: GPL-3.0-or-later
#include "busyindicator.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimerEvent>

namespace {

// Ten frames a second: plainly moving, and cheap while the window waits for the tester.
constexpr int FrameMs = 100;
// One sweep of the block from the left end to the right end, in 1.6 s.
constexpr int FramesPerSweep = 16;
// The block's share of the track, in percent.
constexpr int BlockPercent = 30;

} // namespace

BusyIndicator::BusyIndicator(QWidget *parent) : QWidget(parent)
{
    // Every pixel is painted here, so nothing behind the indicator is repainted with it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize BusyIndicator::sizeHint() const
{
    return QSize(100, 15);
}

QSize BusyIndicator::minimumSizeHint() const
{
    return QSize(40, 10);
}

int BusyIndicator::frameInterval()
{
    return FrameMs;
}

void BusyIndicator::paintEvent(QPaintEvent *)
{
    // The status bar's own background (the colours of text fields), so that the rounded
    // corners blend into it in light and dark colour schemes alike.
    const QColor background = palette().color(QPalette::Base);
    QPainter painter(this);
    painter.fillRect(rect(), background);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(track, 3, 3);

    // The block enters at the left, runs to the right and leaves there, then starts again.
    const QRectF inner = track.adjusted(1.5, 1.5, -1.5, -1.5);
    const qreal block = inner.width() * BlockPercent / 100;
    const qreal travel = inner.width() + block;
    const qreal left = inner.left() - block + travel * (frames % FramesPerSweep) / FramesPerSweep;
    const QRectF chunk = QRectF(left, inner.top(), block, inner.height()).intersected(inner);
    if (chunk.isEmpty())
        return;
    QLinearGradient gradient(left, 0, left + block, 0);
    gradient.setColorAt(0, QColor(255, 165, 0)); // orange
    gradient.setColorAt(1, background);
    painter.setPen(Qt::NoPen);
    painter.fillRect(chunk, gradient);
}

void BusyIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    timer.start(FrameMs, this);
}

void BusyIndicator::hideEvent(QHideEvent *event)
{
    timer.stop();
    QWidget::hideEvent(event);
}

void BusyIndicator::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    ++frames;
    update();
}
