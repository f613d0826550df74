// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>

#include <vector>

// A read-only view of received bytes as Latin-1 text. It keeps no text of its own: it shows
// the bytes where they are kept anyway, through an index of where each line starts and how
// many characters it shows, and paints only the rows in sight. A download of several
// mebibytes of short lines costs the view a few bytes a line, where a text document would keep
// a second copy in UTF-16 with a block and a layout per line. Carriage returns are not shown;
// a line ends at a line feed or wherever its owner breaks it, and nowhere else: a line wider
// than the view scrolls sideways, so that a number is never broken in two and a record stays
// one row. The font has a fixed pitch, so that a column number is a position.
// The user selects with the mouse (Shift extends), copies, selects all, and scrolls with the
// keyboard and the wheel; while the view shows the end, it follows the text as it grows.
class OutputView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // Where a line ends: it gains `characters` more and the next line starts at `nextStart`.
    struct LineEnd
    {
        int characters;
        int nextStart;
    };

    explicit OutputView(QWidget *parent = nullptr);

    // Shows the bytes of `source` from now on, none of them yet; `source` must outlive the view
    // or the next setSource(), and only grow meanwhile.
    void setSource(const QByteArray *source);
    // The source is shown up to `end`: the lines in `ends` ended on the way, and the last line
    // gained `characters` more. Carriage returns count as none.
    void extend(const std::vector<LineEnd> &ends, int characters, int end);
    // For use on its own: keeps `text` and shows it, with lines ending at line feeds.
    void appendLatin1(const QByteArray &text);
    // Shows nothing, and forgets its own text.
    void clear();

    // The text as shown, with a line feed at each line's end.
    QByteArray latin1() const { return textOf(0, shownEnd); }
    QString toPlainText() const;
    int lineCount() const;
    bool isEmpty() const { return shownEnd == 0; }
    // How many bytes of the source are shown.
    int shownBytes() const { return shownEnd; }

    bool hasSelection() const { return anchor != cursor; }
    QString selectedText() const;
    void selectAll();
    void copy() const;

    // Whether the view shows the last row, so that new text keeps it at the end.
    bool isAtEnd() const;
    // The first row (line) in sight, counted from the top.
    int firstVisibleRow() const;
    // The first column in sight, counted from the left, and how many columns are in sight.
    int firstVisibleColumn() const;
    int visibleColumns() const;
    // The characters of the longest line shown.
    int longestLine() const { return longest; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Characters of one line from a column on, and the source offset of each.
    struct Row
    {
        QByteArray characters;
        std::vector<int> offsets;
    };

    // The shown text of source offsets [from, to): without carriage returns, and with a line
    // feed where a line was broken without one.
    QByteArray textOf(int from, int to) const;
    int lineLength(int line) const;
    int lineEnd(int line) const;
    // The offset just after the line's last shown character.
    int textEnd(int line) const;
    Row rowAt(int line, int firstColumn, int count) const;
    int visibleRows() const;
    void updateScrollRange();
    int positionAt(const QPoint &point) const;
    void setSelection(int from, int to);
    void selectTo(int position);
    void updateFontMetrics();
    void copyToSelectionClipboard() const;

    const QByteArray *source = nullptr;
    // The text appendLatin1() keeps, the source when the view is used on its own.
    QByteArray ownText;
    int shownEnd = 0;
    // Where each line starts in the source, and the characters of each ended line; the last
    // line's count is openLength. Each line is one row.
    std::vector<int> lineStarts{0};
    std::vector<int> lengths;
    int openLength = 0;
    int longest = 0;
    qreal charWidth = 8;
    int rowHeight = 16;
    int ascent = 12;
    int anchor = 0;
    int cursor = 0;
    bool selecting = false;
};
