// SPDX-License-Identifier: GPL-3.0-or-later
#include "outputpane.h"

#include "outputview.h"

OutputPane::OutputPane(OutputView *view, const QByteArray *received, QObject *parent)
    : QObject(parent), view(view), received(received)
{
    view->setSource(received);
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &OutputPane::showNext);
}

void OutputPane::clear(const QByteArray *bytes)
{
    received = bytes;
    clear();
}

void OutputPane::clear()
{
    timer.stop();
    shown = 0;
    run = 0;
    view->setSource(received);
}

void OutputPane::dataArrived()
{
    // At 9600 baud the line brings a few bytes per announcement; showing each piece on its own
    // would cost more than the whole transfer.
    if (pendingBytes() > 0 && !timer.isActive())
        timer.start(TickMs);
}

void OutputPane::showNext()
{
    timer.stop();
    const int size = int(qMin<qint64>(pendingBytes(), SliceBytes));
    if (size == 0)
        return;
    // Where lines end in the new bytes: at each line feed, and where a run reaches the limit.
    // Carriage returns are not shown, wherever they stand.
    std::vector<OutputView::LineEnd> ends;
    const char *bytes = received->constData();
    const int from = int(shown);
    const int to = from + size;
    int characters = 0;
    for (int i = from; i < to; ++i) {
        const char c = bytes[i];
        if (c == '\r')
            continue;
        if (c == '\n') {
            ends.push_back({characters, i + 1});
            characters = 0;
            run = 0;
        } else if (run >= RunLimit) {
            ends.push_back({characters, i});
            characters = 1;
            run = 1;
        } else {
            ++characters;
            ++run;
        }
    }
    view->extend(ends, characters, to);
    shown = to;
    if (pendingBytes() > 0)
        timer.start(CatchUpTickMs);
}

void OutputPane::finish()
{
    if (pendingBytes() <= EndBytes)
        showNext();
    else if (!timer.isActive())
        timer.start(CatchUpTickMs);
}
