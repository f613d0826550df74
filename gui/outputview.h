#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>

#include <vector>

// A read-only view of Latin-1 text that keeps it as it came, one byte per character, with an
// index of where each line starts, and paints only the rows in sight. A download of several
// mebibytes of short lines stays a little more than its own size in memory, where a text
// document would keep it in UTF-16 with a block and a layout per line. Lines longer than the
// view wrap at the character; the font has a fixed pitch, so that a column number is a position.
// The user selects with the mouse (Shift extends), copies, selects all, and scrolls with the
// keyboard and the wheel; while the view shows the end, it follows the text as it grows.
class OutputView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit OutputView(QWidget *parent = nullptr);

    // Adds text at the end; a line feed ends a line.
    void appendLatin1(const QByteArray &text);
    void clear();

    const QByteArray &latin1() const { return content; }
    QString toPlainText() const;
    int lineCount() const;
    bool isEmpty() const { return content.isEmpty(); }

    bool hasSelection() const { return anchor != cursor; }
    QString selectedText() const;
    void selectAll();
    // Selects from `from` to `to` (character positions, clamped).
    void setSelection(int from, int to);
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

private:
    int lineLength(int line) const;
    int rowsOf(int length) const;
    qint64 totalRows() const;
    int lineOfRow(qint64 row) const;
    int visibleRows() const;
    void rebuildRows();
    void updateScrollRange();
    int positionAt(const QPoint &point) const;
    void selectTo(int position);
    void updateFontMetrics();
    void copyToSelectionClipboard() const;

    QByteArray content;
    // Where each line starts in content; the line ends before the next start's line feed.
    std::vector<int> lineStarts{0};
    // Wrapped rows above each line, for the current column count.
    std::vector<qint64> rowsBefore{0};
    int cols = 80;
    int charWidth = 8;
    int rowHeight = 16;
    int ascent = 12;
    int anchor = 0;
    int cursor = 0;
    bool selecting = false;
};
