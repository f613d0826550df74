#include "outputpane.h"

#include "outputview.h"

OutputPane::OutputPane(OutputView *view, QObject *parent) : QObject(parent), view(view)
{
    timer.setSingleShot(true);
    timer.setInterval(TickMs);
    connect(&timer, &QTimer::timeout, this, &OutputPane::showNext);
}

void OutputPane::clear()
{
    timer.stop();
    pending = QByteArray();
    pendingFrom = 0;
    run = 0;
    view->clear();
}

void OutputPane::append(const QByteArray &chunk)
{
    // At 9600 baud the line brings a few bytes per announcement; showing each piece on its own
    // would cost more than the whole transfer.
    if (chunk.isEmpty())
        return;
    pending += chunk;
    if (!timer.isActive())
        timer.start();
}

void OutputPane::showNext()
{
    timer.stop();
    const int size = int(qMin<qint64>(pendingBytes(), SliceBytes));
    if (size == 0)
        return;
    view->appendLatin1(displayText(pending.constData() + pendingFrom, size, &run));
    pendingFrom += size;
    if (pendingFrom == pending.size()) {
        pending.clear();
        pendingFrom = 0;
    } else {
        // Shown bytes are dropped once they are the larger part, so a flood neither keeps them
        // nor moves the rest at every tick.
        if (pendingFrom > pending.size() / 2) {
            pending.remove(0, pendingFrom);
            pendingFrom = 0;
        }
        timer.start();
    }
}

void OutputPane::finish()
{
    if (pendingBytes() <= EndBytes)
        showNext();
    else if (!timer.isActive())
        timer.start();
}

QByteArray OutputPane::displayText(const char *bytes, int size, int *run)
{
    QByteArray text;
    text.reserve(size + size / RunLimit + 1);
    int length = *run;
    for (int i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c == '\r')
            continue;
        if (c == '\n') {
            length = 0;
        } else if (length >= RunLimit) {
            text += '\n';
            length = 1;
        } else {
            ++length;
        }
        text += c;
    }
    *run = length;
    return text;
}
