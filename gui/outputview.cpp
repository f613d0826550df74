#include "outputview.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Room between the frame and the text, as a text edit leaves it.
constexpr int Margin = 4;

} // namespace

OutputView::OutputView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // paintEvent fills what it paints, so scrolling can move the rows already painted.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(1);
    updateFontMetrics();
}

void OutputView::appendLatin1(const QByteArray &text)
{
    if (text.isEmpty())
        return;
    const bool follow = isAtEnd();
    const int oldLast = int(lineStarts.size()) - 1;
    // The row that the text continues: it may gain characters, and every row after it is new.
    const qint64 firstChanged = rowsBefore[size_t(oldLast)] + rowsOf(lineLength(oldLast)) - 1;

    const int offset = int(content.size());
    content.append(text);
    const char *begin = content.constData();
    const char *at = begin + offset;
    const char *end = begin + content.size();
    while (const void *found = std::memchr(at, '\n', size_t(end - at))) {
        const int newline = int(static_cast<const char *>(found) - begin);
        const int line = int(lineStarts.size()) - 1;
        rowsBefore.push_back(rowsBefore[size_t(line)] + rowsOf(newline - lineStarts[size_t(line)]));
        lineStarts.push_back(newline + 1);
        at = begin + newline + 1;
    }

    updateScrollRange();
    if (follow)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    const qint64 top = (firstChanged - firstVisibleRow()) * rowHeight;
    const int height = viewport()->height();
    if (top < height)
        viewport()->update(0, int(std::max<qint64>(0, top)), viewport()->width(),
                           height - int(std::max<qint64>(0, top)));
}

void OutputView::clear()
{
    content = QByteArray();
    lineStarts.assign(1, 0);
    rowsBefore.assign(1, 0);
    anchor = 0;
    cursor = 0;
    selecting = false;
    updateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

QString OutputView::toPlainText() const
{
    return QString::fromLatin1(content);
}

int OutputView::lineCount() const
{
    return int(lineStarts.size());
}

QString OutputView::selectedText() const
{
    const int from = std::min(anchor, cursor);
    const int to = std::max(anchor, cursor);
    return QString::fromLatin1(content.constData() + from, to - from);
}

void OutputView::selectAll()
{
    setSelection(0, int(content.size()));
}

void OutputView::setSelection(int from, int to)
{
    const int size = int(content.size());
    anchor = qBound(0, from, size);
    cursor = qBound(0, to, size);
    viewport()->update();
    copyToSelectionClipboard();
}

void OutputView::copy() const
{
    if (hasSelection())
        QApplication::clipboard()->setText(selectedText());
}

void OutputView::copyToSelectionClipboard() const
{
    QClipboard *clipboard = QApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

bool OutputView::isAtEnd() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

int OutputView::firstVisibleRow() const
{
    return verticalScrollBar()->value();
}

int OutputView::lineLength(int line) const
{
    const size_t next = size_t(line) + 1;
    const int end = next < lineStarts.size() ? lineStarts[next] - 1 : int(content.size());
    return end - lineStarts[size_t(line)];
}

int OutputView::rowsOf(int length) const
{
    return length <= 0 ? 1 : (length + cols - 1) / cols;
}

qint64 OutputView::totalRows() const
{
    const int last = int(lineStarts.size()) - 1;
    return rowsBefore[size_t(last)] + rowsOf(lineLength(last));
}

int OutputView::lineOfRow(qint64 row) const
{
    const auto found = std::upper_bound(rowsBefore.begin(), rowsBefore.end(), row);
    return int(found - rowsBefore.begin()) - 1;
}

int OutputView::visibleRows() const
{
    return std::max(1, viewport()->height() / rowHeight);
}

void OutputView::rebuildRows()
{
    rowsBefore.resize(lineStarts.size());
    rowsBefore[0] = 0;
    for (size_t i = 1; i < lineStarts.size(); ++i)
        rowsBefore[i] = rowsBefore[i - 1] + rowsOf(lineLength(int(i - 1)));
}

void OutputView::updateScrollRange()
{
    const qint64 hidden = std::max<qint64>(0, totalRows() - visibleRows());
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(visibleRows());
    bar->setRange(0, int(std::min<qint64>(hidden, INT_MAX)));
}

void OutputView::updateFontMetrics()
{
    const QFontMetrics metrics(font());
    charWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
    rowHeight = std::max(1, metrics.lineSpacing());
    ascent = metrics.ascent();
}

void OutputView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    const int newCols = std::max(1, (viewport()->width() - 2 * Margin) / charWidth);
    const bool follow = isAtEnd();
    const int topLine = lineOfRow(firstVisibleRow());
    if (newCols != cols) {
        cols = newCols;
        rebuildRows();
    }
    updateScrollRange();
    verticalScrollBar()->setValue(
        follow ? verticalScrollBar()->maximum()
               : int(std::min<qint64>(rowsBefore[size_t(topLine)], INT_MAX)));
    viewport()->update();
}

void OutputView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateFontMetrics();
        QResizeEvent resize(size(), size());
        resizeEvent(&resize);
    }
}

void OutputView::scrollContentsBy(int, int dy)
{
    // Moves the rows already painted; only the rows that come into sight are painted.
    viewport()->scroll(0, dy * rowHeight);
}

void OutputView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    const QPalette &colours = palette();
    painter.fillRect(area, colours.base());

    const int first = firstVisibleRow();
    const qint64 lastRow = totalRows() - 1;
    const qint64 from = first + area.top() / rowHeight;
    const qint64 to = std::min<qint64>(lastRow, first + area.bottom() / rowHeight);
    const int selFrom = std::min(anchor, cursor);
    const int selTo = std::max(anchor, cursor);
    const int lines = int(lineStarts.size());

    int line = lineOfRow(from);
    for (qint64 row = from; row <= to && line < lines; ++row) {
        while (row - rowsBefore[size_t(line)] >= rowsOf(lineLength(line)) && line + 1 < lines)
            ++line;
        const int lineStart = lineStarts[size_t(line)];
        const int lineEnd = lineStart + lineLength(line);
        const int begin = lineStart + int(row - rowsBefore[size_t(line)]) * cols;
        const int end = std::min(begin + cols, lineEnd);
        const int y = int(row - first) * rowHeight;

        QString text = QString::fromLatin1(content.constData() + begin, end - begin);
        // Control characters would take other widths than the grid's.
        for (QChar &c : text) {
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0))
                c = QLatin1Char(' ');
        }
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(Margin, y + ascent, text);

        const int s = std::max(selFrom, begin);
        const int e = std::min(selTo, end);
        if (s < e) {
            const QRect selected(Margin + (s - begin) * charWidth, y, (e - s) * charWidth,
                                 rowHeight);
            painter.fillRect(selected, colours.highlight());
            painter.setPen(colours.color(QPalette::HighlightedText));
            painter.drawText(selected.left(), y + ascent, text.mid(s - begin, e - s));
        }
    }
}

int OutputView::positionAt(const QPoint &point) const
{
    const qint64 row = firstVisibleRow() + std::max(0, point.y()) / rowHeight;
    if (row >= totalRows())
        return int(content.size());
    const int line = lineOfRow(row);
    const int lineStart = lineStarts[size_t(line)];
    const int column = qBound(0, (point.x() - Margin + charWidth / 2) / charWidth, cols);
    const int position = lineStart + int(row - rowsBefore[size_t(line)]) * cols + column;
    return std::min(position, lineStart + lineLength(line));
}

void OutputView::selectTo(int position)
{
    if (position == cursor)
        return;
    cursor = position;
    viewport()->update();
}

void OutputView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int position = positionAt(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier))
        anchor = position;
    cursor = position;
    selecting = true;
    viewport()->update();
}

void OutputView::mouseMoveEvent(QMouseEvent *event)
{
    if (!selecting || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // Dragging beyond the view scrolls it a row at each move.
    QPoint point = event->position().toPoint();
    if (point.y() < 0) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        point.setY(0);
    } else if (point.y() >= viewport()->height()) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        point.setY(viewport()->height() - 1);
    }
    selectTo(positionAt(point));
}

void OutputView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && selecting) {
        selecting = false;
        copyToSelectionClipboard();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void OutputView::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *bar = verticalScrollBar();
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument) ||
               event->key() == Qt::Key_Home) {
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event->matches(QKeySequence::MoveToEndOfDocument) || event->key() == Qt::Key_End) {
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        // Arrow keys and the page keys scroll.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void OutputView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *copyAction = menu.addAction(tr("&Copy"), this, &OutputView::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelection());
    menu.addSeparator();
    QAction *selectAllAction = menu.addAction(tr("Select All"), this, &OutputView::selectAll);
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    selectAllAction->setEnabled(!content.isEmpty());
    menu.exec(event->globalPos());
}
