// SPDX-License-Identifier: GPL-3.0-or-later
#include "outputview.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>

#include <algorithm>
#include <cstring>

namespace {

// Room between the frame and the text, as a text edit leaves it.
constexpr int Margin = 4;

} // namespace

// Scroll bar values count rows and columns rather than pixels, which is why both single steps are
// one; the metrics read last must match the fixed-pitch font set first, since charWidth, rowHeight
// and ascent place every row and column.
OutputView::OutputView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // paintEvent fills what it paints, so scrolling can move the rows already painted.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    // The scroll bars change with nearly every piece of a download. Filling their own
    // background makes them opaque, so that repainting them leaves alone the frames and the
    // group box that would otherwise be repainted behind them.
    verticalScrollBar()->setAutoFillBackground(true);
    horizontalScrollBar()->setAutoFillBackground(true);
    updateFontMetrics();
}

void OutputView::setSource(const QByteArray *bytes)
{
    // Dropping the index and the selection first means no offset from the previous source outlives
    // it; the new source starts with nothing shown, until extend() reports its bytes.
    clear();
    source = bytes;
}

void OutputView::extend(const std::vector<LineEnd> &ends, int characters, int end)
{
    // A call that shows no further byte, or comes with no source, changes nothing, so a repeated
    // or stale report is ignored.
    if (!source || end <= shownEnd)
        return;
    // Read before the scroll range grows: a view at the end now stays at the end after the new
    // rows are added.
    const bool follow = isAtEnd();
    // The row that the text continues: it may gain characters, and every row after it is new.
    const qint64 firstChanged = qint64(lineStarts.size()) - 1;

    // Each ended line's length is what the open line had gathered plus what it gained before
    // ending. For example, openLength 3 and an end {2, 10} give a line of 5 characters, the next
    // line starting at offset 10; a later `characters` of 4 then makes openLength 4.
    for (const LineEnd &ended : ends) {
        const int length = openLength + ended.characters;
        lengths.push_back(length);
        longest = std::max(longest, length);
        lineStarts.push_back(ended.nextStart);
        openLength = 0;
    }
    openLength += characters;
    longest = std::max(longest, openLength);
    shownEnd = end;

    updateScrollRange();
    if (follow)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    const qint64 top = std::max<qint64>(0, (firstChanged - firstVisibleRow()) * rowHeight);
    const int height = viewport()->height();
    if (top < height)
        viewport()->update(0, int(top), viewport()->width(), height - int(top));
}

void OutputView::appendLatin1(const QByteArray &text)
{
    // Using the view on its own replaces any outside source; from then on the source is the member
    // ownText itself, not a copy of its bytes.
    if (source != &ownText) {
        clear();
        source = &ownText;
    }
    const int start = int(ownText.size());
    ownText.append(text);
    std::vector<LineEnd> ends;
    int characters = 0;
    // Only the bytes just appended are scanned. For example, "ab\r\ncd" appended to nothing gives
    // one end {2, 4}, the carriage return counting as no character, and 2 characters on the open
    // line.
    for (int i = start; i < int(ownText.size()); ++i) {
        const char c = ownText.at(i);
        if (c == '\n') {
            ends.push_back({characters, i + 1});
            characters = 0;
        } else if (c != '\r') {
            ++characters;
        }
    }
    extend(ends, characters, int(ownText.size()));
}

void OutputView::clear()
{
    // The source is left pointing where it did; when that is ownText, it is now empty and shownEnd
    // 0 keeps every offset within it.
    ownText = QByteArray();
    shownEnd = 0;
    // One start at 0 keeps the rule that there is always an open last line, which lineEnd(),
    // rowAt() and paintEvent() rely on.
    lineStarts.assign(1, 0);
    lengths.clear();
    openLength = 0;
    longest = 0;
    anchor = 0;
    cursor = 0;
    selecting = false;
    // Run after longest and the line index are reset, so that both ranges shrink to 0 before the
    // scroll bars are moved back.
    updateScrollRange();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

QString OutputView::toPlainText() const
{
    return QString::fromLatin1(latin1());
}

QByteArray OutputView::textOf(int from, int to) const
{
    QByteArray text;
    if (!source || to <= from)
        return text;
    text.reserve(to - from);
    // Line starts after `from` that follow no line feed: a break for display.
    auto next = std::upper_bound(lineStarts.begin(), lineStarts.end(), from);
    const char *bytes = source->constData();
    for (int i = from; i < to; ++i) {
        // For example, with starts {0, 5} and no line feed at offset 4, bytes "abcdefg" give
        // "abcde\nfg"; a start that follows a line feed adds nothing, because that line feed is
        // copied already.
        if (next != lineStarts.end() && *next == i) {
            if (bytes[i - 1] != '\n')
                text += '\n';
            ++next;
        }
        if (bytes[i] != '\r')
            text += bytes[i];
    }
    return text;
}

int OutputView::lineCount() const
{
    return int(lineStarts.size());
}

QString OutputView::selectedText() const
{
    // The anchor lies after the cursor when the user dragged backwards; ordering the two gives the
    // same half-open range either way.
    return QString::fromLatin1(textOf(std::min(anchor, cursor), std::max(anchor, cursor)));
}

void OutputView::selectAll()
{
    setSelection(0, shownEnd);
}

void OutputView::setSelection(int from, int to)
{
    // Both ends are clamped to the shown bytes, so selectAll() and any other caller can pass no
    // offset past shownEnd.
    anchor = qBound(0, from, shownEnd);
    cursor = qBound(0, to, shownEnd);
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
    // When all lines fit, the range is 0 to 0 and the view counts as at the end, so it follows the
    // text from the first byte on.
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

int OutputView::firstVisibleRow() const
{
    return verticalScrollBar()->value();
}

int OutputView::firstVisibleColumn() const
{
    return horizontalScrollBar()->value();
}

int OutputView::visibleColumns() const
{
    // Columns come from the width inside both margins and the possibly fractional advance: for
    // example, 808 pixels with advances of 8 give 100, and never fewer than 1.
    return std::max(1, int((viewport()->width() - 2 * Margin) / charWidth));
}

int OutputView::lineLength(int line) const
{
    // Any index past the ended lines is taken as the open last line.
    return size_t(line) < lengths.size() ? lengths[size_t(line)] : openLength;
}

int OutputView::lineEnd(int line) const
{
    const size_t next = size_t(line) + 1;
    // The end includes the line's line feed and carriage returns; the last line ends where the
    // shown bytes end.
    return next < lineStarts.size() ? lineStarts[next] : shownEnd;
}

int OutputView::textEnd(int line) const
{
    const int start = lineStarts[size_t(line)];
    int end = lineEnd(line);
    const char *bytes = source ? source->constData() : nullptr;
    // The line feed and carriage returns that close a line are stepped back over, so a position
    // past the text lands before them.
    while (end > start && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r'))
        --end;
    return end;
}

OutputView::Row OutputView::rowAt(int line, int firstColumn, int count) const
{
    Row row;
    const int end = lineEnd(line);
    const char *bytes = source ? source->constData() : nullptr;
    int seen = 0;
    // Carriage returns and line feeds take no column; the first `firstColumn` characters are
    // passed over and at most `count` are kept, each with its source offset for selection and
    // positioning.
    for (int i = lineStarts[size_t(line)]; i < end && int(row.offsets.size()) < count; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n')
            continue;
        if (seen++ < firstColumn)
            continue;
        row.characters += c;
        row.offsets.push_back(i);
    }
    return row;
}

int OutputView::visibleRows() const
{
    return std::max(1, viewport()->height() / rowHeight);
}

void OutputView::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(visibleRows());
    // For example, 100 lines with 30 rows in sight allow 70 as the highest first row; the
    // horizontal range is counted the same way in columns from the longest line.
    bar->setRange(0, std::max(0, lineCount() - visibleRows()));
    QScrollBar *sideways = horizontalScrollBar();
    sideways->setPageStep(visibleColumns());
    sideways->setRange(0, std::max(0, longest - visibleColumns()));
}

void OutputView::updateFontMetrics()
{
    // The advance may be fractional: columns are placed at its multiples, as the text is.
    const QFontMetricsF metrics(font());
    // The width of '0' stands for every character of the fixed-pitch font, and both values are at
    // least 1 because they are divisors elsewhere.
    charWidth = std::max(qreal(1), metrics.horizontalAdvance(QLatin1Char('0')));
    const QFontMetrics whole(font());
    rowHeight = std::max(1, whole.lineSpacing());
    ascent = whole.ascent();
}

void OutputView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Read after the base class but before the range changes, so it says whether the view was at
    // the end before the resize.
    const bool follow = isAtEnd();
    updateScrollRange();
    if (follow)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

void OutputView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateFontMetrics();
        // The same size as old and new reuses the resize path to recompute both ranges for the new
        // metrics and to repaint.
        QResizeEvent resize(QWidget::size(), QWidget::size());
        resizeEvent(&resize);
    }
}

void OutputView::scrollContentsBy(int dx, int dy)
{
    // Moves the rows already painted; only the rows that come into sight are painted. The
    // focus frame must not move with them, and columns sit at fractional positions.
    if (hasFocus() || dx != 0)
        viewport()->update();
    else
        viewport()->scroll(0, dy * rowHeight);
}

// The pane has no text cursor; a frame shows a keyboard user where the focus is.
void OutputView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void OutputView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void OutputView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    const QPalette &colours = palette();
    // The whole exposed area is filled, as the opaque viewport requires, so rows below the text
    // show the base colour.
    painter.fillRect(area, colours.base());

    const int first = firstVisibleRow();
    const int firstColumn = firstVisibleColumn();
    // The last column may show in part.
    const int columns = visibleColumns() + 1;
    // Only the rows the exposed area touches are painted: for example, an area from pixel 32 with
    // rows of 16 starts two rows below the first in sight, and the last row is clamped to the last
    // line.
    const int from = first + area.top() / rowHeight;
    const int to = std::min(lineCount() - 1, first + area.bottom() / rowHeight);
    const int selFrom = std::min(anchor, cursor);
    const int selTo = std::max(anchor, cursor);

    for (int line = from; line <= to; ++line) {
        const Row cells = rowAt(line, firstColumn, columns);
        const int y = (line - first) * rowHeight;

        QString text = QString::fromLatin1(cells.characters);
        // Control characters would take other widths than the grid's.
        for (QChar &c : text) {
            // Each replacement keeps one character per cell, so indexes into the text still match
            // the offsets of the row.
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0))
                c = QLatin1Char(' ');
        }
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(Margin, y + ascent, text);

        // The selected characters of the row, which lie side by side.
        int firstSelected = -1;
        int count = 0;
        // The selection is tested by source offset, so a selection made in another column or row
        // range still shows correctly after scrolling.
        for (int i = 0; i < int(cells.offsets.size()); ++i) {
            const int offset = cells.offsets[size_t(i)];
            if (offset >= selFrom && offset < selTo) {
                if (firstSelected < 0)
                    firstSelected = i;
                ++count;
            }
        }
        if (count > 0) {
            // The highlight and the redrawn text sit on the same grid of charWidth multiples as
            // the whole row, so the selected characters cover the ones drawn before.
            const QRectF selected(Margin + firstSelected * charWidth, y, count * charWidth,
                                  rowHeight);
            painter.fillRect(selected, colours.highlight());
            painter.setPen(colours.color(QPalette::HighlightedText));
            painter.drawText(QPointF(selected.left(), y + ascent), text.mid(firstSelected, count));
        }
    }
    if (hasFocus()) {
        // Drawn by the pane itself: some styles show a focus frame only after a key moved the
        // focus, and a click into the pane must show it too.
        painter.setPen(QPen(colours.color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
    }
}

int OutputView::positionAt(const QPoint &point) const
{
    // A point above the view counts as its first row; a row below the last line maps to the end of
    // the shown bytes.
    const int line = firstVisibleRow() + std::max(0, point.y()) / rowHeight;
    if (line >= lineCount())
        return shownEnd;
    const int column =
        firstVisibleColumn() + std::max(0, int((point.x() - Margin + charWidth / 2) / charWidth));
    if (column >= lineLength(line))
        return textEnd(line);
    // The column is below the line's character count here, so the one-character row has an offset.
    return rowAt(line, column, 1).offsets.front();
}

void OutputView::selectTo(int position)
{
    // Mouse moves arrive often; an unchanged end costs no repaint.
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
    // Without Shift a press starts a new, empty selection at the point; with Shift the anchor
    // stays and the selection extends to the point.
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
    // After a scroll step the point is held at the edge, so it maps to the first or last row or
    // column now in sight.
    if (point.y() < 0) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        point.setY(0);
    } else if (point.y() >= viewport()->height()) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        point.setY(viewport()->height() - 1);
    }
    if (point.x() < 0) {
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        point.setX(0);
    } else if (point.x() >= viewport()->width()) {
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        point.setX(viewport()->width() - 1);
    }
    selectTo(positionAt(point));
}

void OutputView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && selecting) {
        // The selection clipboard is filled once, when the drag ends, not at each move.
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
    // Copy is offered greyed without a selection, and Select All when nothing is shown.
    QAction *copyAction = menu.addAction(tr("&Copy"), this, &OutputView::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelection());
    menu.addSeparator();
    QAction *selectAllAction = menu.addAction(tr("Select All"), this, &OutputView::selectAll);
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    selectAllAction->setEnabled(shownEnd > 0);
    menu.exec(event->globalPos());
}
