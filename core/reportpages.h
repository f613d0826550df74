// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;

// Lays a document out on A4 pages, top to bottom: a header with the title and a subtitle and
// a footer with a note and "page N of M" on every page, headings, paragraphs, label and value
// pairs, and tables whose header row is repeated on every page they run over.
//
// The same layout runs twice: once without a painter, which only counts the pages, and once
// with one, which knows the count for the footers. Both passes measure with the device's
// fonts, so they break the pages alike.
class ReportPages
{
public:
    struct Column
    {
        QString title;
        // A second header line, such as a unit; may be empty.
        QString subtitle;
        bool alignRight = false;
        // Wraps its text onto more lines and takes the width the other columns leave.
        bool wrap = false;
    };

    struct Table
    {
        QList<Column> columns;
        QList<QStringList> rows;
        // One fill per row; an invalid colour for none.
        QList<QColor> fills;
        // Repeated above the header row on the pages the table continues on.
        QString continued;
        // The last row is a total, set in bold.
        bool totalRow = false;
    };

    // What the counting pass measured of each table, for the drawing pass to reuse: setting
    // text is the costly part of a long table.
    struct Measures
    {
        QList<QList<double>> columnWidths;
        // Each table's cells' text widths, row by row.
        QList<QList<float>> textWidths;
        QList<QList<double>> rowHeights;
        QList<double> pointSizes;
    };

    // painter null: lay out and count only. Both passes over one document share measures.
    ReportPages(QPagedPaintDevice *device, QPainter *painter, Measures *measures);

    // The subtitle stands on the right; shortSubtitle replaces it when it does not fit.
    void setHeader(const QString &title, const QString &subtitle, const QString &shortSubtitle);
    void setFooterNote(const QString &note);
    // The "page N of M" text with %1 and %2 for N and M.
    void setPageNumbering(const QString &pattern, int pageCount);

    void title(const QString &text);
    void heading(const QString &text);
    void paragraph(const QString &text);
    void fields(const QList<QPair<QString, QString>> &pairs);
    void table(const Table &table);
    // Label and a line to write on, for each label, kept together on one page.
    void signatureLines(const QStringList &labels, const QStringList &values);
    void space(double millimetres);
    void finish();

    int pageCount() const { return pages; }

private:
    double mm(double millimetres) const;
    const QFontMetricsF &metrics(const QFont &font) const;
    double lineHeight(const QFont &font) const;
    double textWidth(const QFont &font, const QString &text) const;
    // The height text takes wrapped at width.
    double wrappedHeight(const QFont &font, double width, const QString &text) const;
    void drawText(const QFont &font, const QRectF &rect, int flags, const QString &text,
                  const QColor &colour = Qt::black);
    void fill(const QRectF &rect, const QColor &colour);
    void line(const QPointF &from, const QPointF &to, const QColor &colour, double width);

    // Starts a new page when less than height is left.
    void ensureSpace(double height);
    void startPage();
    void drawFrame();
    struct TableFonts;
    QList<double> naturalWidths(const Table &table, const TableFonts &fonts,
                                QList<float> *textWidths) const;
    // Adds the table's measures to the shared ones.
    void measure(const Table &table) const;
    double cellPadding() const;
    double rowHeight(const Table &table, const QList<double> &widths, int row,
                     const TableFonts &fonts) const;
    void drawTableHeader(const Table &table, const QList<double> &widths, const TableFonts &fonts);
    void drawRow(const Table &table, int row, const QList<double> &widths, const float *textWidths,
                 double height, const TableFonts &fonts);

    QPagedPaintDevice *device;
    QPainter *painter;
    Measures *measures;
    int tables = 0;
    QFont body;
    QFont bodyBold;
    QFont small;
    QFont smallBold;
    QFont headingFont;
    QFont titleFont;
    QFontMetricsF bodyMetrics;
    QFontMetricsF bodyBoldMetrics;
    QFontMetricsF smallMetrics;
    QFontMetricsF smallBoldMetrics;
    QFontMetricsF headingMetrics;
    QFontMetricsF titleMetrics;
    double pageWidth = 0;
    double pageHeight = 0;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    double y = 0;
    int pages = 0;
    int expectedPages = 0;
    QString headerTitle;
    QString headerSubtitle;
    QString headerShortSubtitle;
    QString footerNote;
    QString numbering;
};
