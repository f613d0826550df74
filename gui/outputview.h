#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>

#include <vector>

// A read-only view of received bytes as Latin-1 text. It keeps no text of its own: it shows
// the bytes where they are kept anyway, through an index of where each line starts and how
// many characters it shows, and paints only the rows in sight. A download of several
// mebibytes of short lines costs the view a few bytes a line, where a text document would keep
// a second copy in UTF-16 with a block and a layout per line. Carriage returns are not shown;
// a line ends at a line feed or wherever its owner breaks it. Lines longer than the view wrap
// at the character; the font has a fixed pitch, so that a column number is a position.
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
    // The first row in sight, counted in wrapped rows from the top.
    int firstVisibleRow() const;
    // How many characters one row holds.
    int columns() const { return cols; }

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
    // The characters of one row and the source offset of each, plus the offset just after it.
    struct Row
    {
        QByteArray characters;
        std::vector<int> offsets;
        int end = 0;
    };

    // The shown text of source offsets [from, to): without carriage returns, and with a line
    // feed where a line was broken without one.
    QByteArray textOf(int from, int to) const;
    int lineLength(int line) const;
    int lineEnd(int line) const;
    Row rowAt(int line, int rowInLine) const;
    int rowsOf(int length) const;
    qint64 totalRows() const;
    int lineOfRow(qint64 row) const;
    int visibleRows() const;
    void rebuildRows();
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
    // line's count is openLength.
    std::vector<int> lineStarts{0};
    std::vector<int> lengths;
    int openLength = 0;
    // Wrapped rows above each line, for the current column count.
    std::vector<int> rowsBefore{0};
    int cols = 80;
    qreal charWidth = 8;
    int rowHeight = 16;
    int ascent = 12;
    int anchor = 0;
    int cursor = 0;
    bool selecting = false;
};
