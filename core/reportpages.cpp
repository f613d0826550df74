// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportpages.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace {

// Families with the measurement signs (Ω, ², °) that a plain Linux, Windows or macOS has;
// the toolkit falls back along the list.
const QStringList FontFamilies = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("Arial"), QStringLiteral("Helvetica")};

// Builds every font of the report the same way, so the counting pass, the drawing pass and the
// table fonts all measure text alike.
QFont font(double points, bool bold)
{
    QFont made;
    made.setFamilies(FontFamilies);
    made.setStyleHint(QFont::SansSerif);
    made.setPointSizeF(points);
    made.setBold(bold);
    // A spacing of its own, even the normal one, keeps the toolkit from setting ligatures:
    // "off" stays three letters for whoever copies or searches the text.
    made.setLetterSpacing(QFont::PercentageSpacing, 100);
    return made;
}

// The size of a table's text, and the least it shrinks to for a table to fit the page.
constexpr double TablePoints = 7.5;
constexpr double LeastTablePoints = 6.0;

// The band behind a table's column titles, the rules under the frame and under each row, and the
// grey text of the header and footer.
const QColor HeaderFill(0xe4, 0xe7, 0xeb);
const QColor RuleColour(0xb0, 0xb5, 0xba);
const QColor FrameText(0x40, 0x40, 0x40);

} // namespace

// Each metrics object is built for the device, so widths come out in device units and match
// between two passes on the same writer. The margins are 15 mm at each side, with the content
// running from 24 mm below the top edge to 18 mm above the bottom, leaving room for the header
// between 11 and 16 mm and for the footer in the last 13 mm.
ReportPages::ReportPages(QPagedPaintDevice *device, QPainter *painter, Measures *measures)
    : device(device), painter(painter), measures(measures), body(font(9.5, false)),
      bodyBold(font(9.5, true)), small(font(TablePoints, false)),
      smallBold(font(TablePoints, true)), headingFont(font(12, true)), titleFont(font(17, true)),
      bodyMetrics(body, device), bodyBoldMetrics(bodyBold, device), smallMetrics(small, device),
      smallBoldMetrics(smallBold, device), headingMetrics(headingFont, device),
      titleMetrics(titleFont, device)
{
    pageWidth = device->width();
    pageHeight = device->height();
    left = mm(15);
    right = pageWidth - mm(15);
    top = mm(24);
    bottom = pageHeight - mm(18);
}

// Converts through the horizontal logical resolution: at 600 dpi, 15 mm is 15 × 600 / 25.4 ≈ 354
// units.
double ReportPages::mm(double millimetres) const
{
    return millimetres * device->logicalDpiX() / 25.4;
}

// Matches the font by address, not by value, so only the six member fonts get their own metrics;
// any other font, even a copy of a member, is measured with the body metrics.
const QFontMetricsF &ReportPages::metrics(const QFont &font) const
{
    if (&font == &bodyBold)
        return bodyBoldMetrics;
    if (&font == &small)
        return smallMetrics;
    if (&font == &smallBold)
        return smallBoldMetrics;
    if (&font == &headingFont)
        return headingMetrics;
    if (&font == &titleFont)
        return titleMetrics;
    return bodyMetrics;
}

double ReportPages::lineHeight(const QFont &font) const
{
    return metrics(font).height();
}

double ReportPages::textWidth(const QFont &font, const QString &text) const
{
    return metrics(font).horizontalAdvance(text);
}

// Measures in a box of the given width and practically unlimited height. Empty text still counts
// as one line, so an empty field or paragraph keeps its place.
double ReportPages::wrappedHeight(const QFont &font, double width, const QString &text) const
{
    if (text.isEmpty())
        return lineHeight(font);
    return metrics(font).boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height();
}

// A null painter draws nothing, which lets the counting pass run the very same layout code; empty
// text is skipped too.
void ReportPages::drawText(const QFont &font, const QRectF &rect, int flags, const QString &text,
                           const QColor &colour)
{
    if (!painter || text.isEmpty())
        return;
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(rect, flags, text);
}

// An invalid colour, as the tables give a row without a fill, draws nothing.
void ReportPages::fill(const QRectF &rect, const QColor &colour)
{
    if (painter && colour.isValid())
        painter->fillRect(rect, colour);
}

void ReportPages::line(const QPointF &from, const QPointF &to, const QColor &colour, double width)
{
    if (!painter)
        return;
    painter->setPen(QPen(colour, width));
    painter->drawLine(from, to);
}

void ReportPages::setHeader(const QString &title, const QString &subtitle,
                            const QString &shortSubtitle)
{
    headerTitle = title;
    headerSubtitle = subtitle;
    // An empty short subtitle falls back to the full one, so drawFrame always has something to
    // elide.
    headerShortSubtitle = shortSubtitle.isEmpty() ? subtitle : shortSubtitle;
}

void ReportPages::setFooterNote(const QString &note)
{
    footerNote = note;
}

void ReportPages::setPageNumbering(const QString &pattern, int pageCount)
{
    numbering = pattern;
    expectedPages = pageCount;
}

// The first call always starts a page, even when the content would fit, so the first page gets its
// frame before anything is set on it.
void ReportPages::ensureSpace(double height)
{
    if (pages == 0 || y + height > bottom)
        startPage();
}

// The device opens its first page by itself, so only later pages ask for a new one, and only while
// painting. Every page starts at the top margin and gets its header and footer at once.
void ReportPages::startPage()
{
    if (pages > 0 && painter)
        device->newPage();
    ++pages;
    y = top;
    drawFrame();
}

// The subtitle is right-aligned on the title's line, in the room left after the title and an 8 mm
// gap. The full subtitle is used when it fits; otherwise the short one, cut with an ellipsis if
// even that is too long.
void ReportPages::drawFrame()
{
    const double width = right - left;
    const double titleWidth = textWidth(smallBold, headerTitle);
    const QRectF headerLine(left, mm(11), width, lineHeight(smallBold));
    drawText(smallBold, headerLine, Qt::AlignLeft | Qt::AlignVCenter, headerTitle, FrameText);
    const double room = qMax(0.0, width - titleWidth - mm(8));
    const QString subtitle =
        textWidth(small, headerSubtitle) <= room
            ? headerSubtitle
            : smallMetrics.elidedText(headerShortSubtitle, Qt::ElideRight, room);
    drawText(small, headerLine, Qt::AlignRight | Qt::AlignVCenter, subtitle, FrameText);
    line(QPointF(left, mm(16)), QPointF(right, mm(16)), RuleColour, mm(0.2));

    const double footerTop = pageHeight - mm(13);
    line(QPointF(left, footerTop), QPointF(right, footerTop), RuleColour, mm(0.2));
    const QRectF footerLine(left, footerTop + mm(1.5), width, lineHeight(small));
    drawText(small, footerLine, Qt::AlignLeft | Qt::AlignVCenter, footerNote, FrameText);
    if (!numbering.isEmpty()) {
        // With the pattern "page %1 of %2", the third of seven pages reads "page 3 of 7"; the
        // total is the count given to setPageNumbering, not this pass's own.
        const QString page = numbering.arg(pages).arg(expectedPages);
        drawText(small, footerLine, Qt::AlignRight | Qt::AlignVCenter, page, FrameText);
    }
}

void ReportPages::title(const QString &text)
{
    const double height = wrappedHeight(titleFont, right - left, text);
    ensureSpace(height);
    drawText(titleFont, QRectF(left, y, right - left, height), Qt::TextWordWrap, text);
    y += height + mm(4);
}

void ReportPages::heading(const QString &text)
{
    const double height = wrappedHeight(headingFont, right - left, text);
    // A heading never ends a page: some of what it heads goes with it.
    ensureSpace(mm(5) + height + mm(16));
    // The 5 mm gap above a heading is dropped at the top of a page, including a page that
    // ensureSpace has just started.
    if (y > top)
        y += mm(5);
    drawText(headingFont, QRectF(left, y, right - left, height), Qt::TextWordWrap, text);
    y += height + mm(2);
}

void ReportPages::paragraph(const QString &text)
{
    const double height = wrappedHeight(body, right - left, text);
    // A paragraph taller than the whole text area could never fit, so it is not moved to a new
    // page; it is set from the current y, and only forces the first page when none has started.
    if (height <= bottom - top)
        ensureSpace(height);
    else if (pages == 0)
        startPage();
    drawText(body, QRectF(left, y, right - left, height), Qt::TextWordWrap, text);
    y += height + mm(2);
}

void ReportPages::fields(const QList<QPair<QString, QString>> &pairs)
{
    // The label column is as wide as the widest bold label plus 4 mm, at most 55 mm; labels wrap
    // within it, 2 mm short of the values.
    double labelWidth = 0;
    for (const auto &pair : pairs)
        labelWidth = qMax(labelWidth, textWidth(bodyBold, pair.first));
    labelWidth = qMin(labelWidth + mm(4), mm(55));
    const double valueWidth = right - left - labelWidth;
    // Each pair is kept whole on one page, its height the taller of its wrapped label and its
    // wrapped value.
    for (const auto &pair : pairs) {
        const double height = qMax(wrappedHeight(bodyBold, labelWidth - mm(2), pair.first),
                                   wrappedHeight(body, valueWidth, pair.second));
        ensureSpace(height);
        drawText(bodyBold, QRectF(left, y, labelWidth - mm(2), height), Qt::TextWordWrap,
                 pair.first);
        drawText(body, QRectF(left + labelWidth, y, valueWidth, height), Qt::TextWordWrap,
                 pair.second);
        y += height + mm(1);
    }
    y += mm(1);
}

// A table's fonts: the text size shrinks, down to a limit, until the table fits the page.
struct ReportPages::TableFonts
{
    // Built anew for each size that measure() tries, since the metrics depend on the point size.
    TableFonts(double points, QPaintDevice *device)
        : regular(font(points, false)), bold(font(points, true)), regularMetrics(regular, device),
          boldMetrics(bold, device)
    {
    }

    QFont regular;
    QFont bold;
    QFontMetricsF regularMetrics;
    QFontMetricsF boldMetrics;
};

// Gives each column the width of its widest header line or cell, plus padding on both sides. Cell
// widths are also stored flat, row after row, with count entries per row and 0 for wrapping
// columns and for cells a short row lacks; drawRow reads them back at row × count. The total row
// is measured in bold, as it is drawn.
QList<double> ReportPages::naturalWidths(const Table &table, const TableFonts &fonts,
                                         QList<float> *textWidths) const
{
    const int count = int(table.columns.size());
    QList<double> widths(count, 0.0);
    for (int c = 0; c < count; ++c) {
        const Column &column = table.columns.at(c);
        widths[c] = qMax(fonts.boldMetrics.horizontalAdvance(column.title),
                         fonts.boldMetrics.horizontalAdvance(column.subtitle));
    }
    textWidths->clear();
    textWidths->reserve(table.rows.size() * count);
    for (int row = 0; row < table.rows.size(); ++row) {
        const QStringList &cells = table.rows.at(row);
        const bool total = table.totalRow && row == table.rows.size() - 1;
        const QFontMetricsF &rowMetrics = total ? fonts.boldMetrics : fonts.regularMetrics;
        for (int c = 0; c < count; ++c) {
            const double width = c < cells.size() && !table.columns.at(c).wrap
                                     ? rowMetrics.horizontalAdvance(cells.at(c))
                                     : 0.0;
            textWidths->append(float(width));
            widths[c] = qMax(widths.at(c), width);
        }
    }
    for (double &width : widths)
        width += 2 * cellPadding();
    return widths;
}

void ReportPages::measure(const Table &table) const
{
    const double available = right - left;
    const int count = int(table.columns.size());
    int wrapping = 0;
    for (const Column &column : table.columns)
        wrapping += column.wrap ? 1 : 0;
    // Wrapping columns share what is left, at least a readable measure each.
    const double leastWrap = wrapping * mm(35);
    const auto fixedWidth = [&](const QList<double> &widths) {
        double fixed = 0;
        for (int c = 0; c < count; ++c)
            fixed += table.columns.at(c).wrap ? 0.0 : widths.at(c);
        return fixed;
    };

    double points = TablePoints;
    QList<float> textWidths;
    QList<double> widths = naturalWidths(table, TableFonts(points, device), &textWidths);
    double fixed = fixedWidth(widths);
    // Example: 180 mm across, one wrapping column (35 mm) and fixed columns of 170 mm at 7.5 pt
    // give 7.5 × 145 / 170 × 0.98 ≈ 6.27 pt, after which the widths are measured again. The test
    // on fixed keeps the division away from zero.
    if (fixed + leastWrap > available && fixed > 0) {
        // A smaller text keeps every figure whole; the widths shrink with it.
        points = qMax(LeastTablePoints, points * (available - leastWrap) / fixed * 0.98);
        widths = naturalWidths(table, TableFonts(points, device), &textWidths);
        fixed = fixedWidth(widths);
    }
    // Example: if the fixed columns still take 160 mm at 6 pt, each is scaled by 145 / 160 ≈ 0.91,
    // and drawRow elides any text now wider than its cell.
    if (fixed + leastWrap > available && fixed > 0) {
        // Still too wide at the least size: the columns give up room in proportion, and
        // their texts are shortened.
        const double factor = (available - leastWrap) / fixed;
        for (int c = 0; c < count; ++c) {
            if (!table.columns.at(c).wrap)
                widths[c] *= factor;
        }
        fixed = available - leastWrap;
    }
    // Each wrapping column gets an equal share of what the fixed ones leave, at least the 35 mm
    // kept for it above.
    if (wrapping > 0) {
        for (int c = 0; c < count; ++c) {
            if (table.columns.at(c).wrap)
                widths[c] = (available - fixed) / wrapping;
        }
    } else {
        // Without a wrapping column the table spans the page: what is left goes to every
        // column alike.
        const double extra = (available - fixed) / qMax(1, count);
        for (double &width : widths)
            width += extra;
    }

    // Row heights use the final size and widths, so a wrapped cell gets its line count from its
    // real width.
    const TableFonts fonts(points, device);
    QList<double> heights;
    heights.reserve(table.rows.size());
    for (int row = 0; row < table.rows.size(); ++row)
        heights.append(rowHeight(table, widths, row, fonts));
    // Appended in call order: the measures of the nth table() call sit at index n of each list.
    measures->pointSizes.append(points);
    measures->columnWidths.append(widths);
    measures->textWidths.append(textWidths);
    measures->rowHeights.append(heights);
}

double ReportPages::cellPadding() const
{
    return mm(0.9);
}

double ReportPages::rowHeight(const Table &table, const QList<double> &widths, int row,
                              const TableFonts &fonts) const
{
    // A row is at least one line high, however short its cells; only wrapping columns make it
    // taller. 0.8 mm is added above and below.
    double height = fonts.regularMetrics.height();
    const QStringList &cells = table.rows.at(row);
    for (int c = 0; c < table.columns.size() && c < cells.size(); ++c) {
        if (!table.columns.at(c).wrap || cells.at(c).isEmpty())
            continue;
        const QRectF room(0, 0, widths.at(c) - 2 * cellPadding(), 1e9);
        height =
            qMax(height,
                 fonts.regularMetrics.boundingRect(room, Qt::TextWordWrap, cells.at(c)).height());
    }
    return height + 2 * mm(0.8);
}

void ReportPages::drawTableHeader(const Table &table, const QList<double> &widths,
                                  const TableFonts &fonts)
{
    // The header is one bold line high, or two when any column has a subtitle.
    bool subtitles = false;
    for (const Column &column : table.columns)
        subtitles = subtitles || !column.subtitle.isEmpty();
    const double lineSize = fonts.boldMetrics.height();
    const double height = lineSize * (subtitles ? 2 : 1) + 2 * mm(0.8);
    fill(QRectF(left, y, right - left, height), HeaderFill);
    double x = left;
    for (int c = 0; c < table.columns.size(); ++c) {
        const Column &column = table.columns.at(c);
        const int align = column.alignRight ? Qt::AlignRight : Qt::AlignLeft;
        const QRectF cell(x + cellPadding(), y + mm(0.8), widths.at(c) - 2 * cellPadding(),
                          lineSize);
        drawText(fonts.bold, cell, align | Qt::AlignVCenter, column.title);
        // An empty subtitle draws nothing, since drawText skips empty text.
        drawText(fonts.bold, cell.translated(0, lineSize), align | Qt::AlignVCenter,
                 column.subtitle);
        x += widths.at(c);
    }
    y += height;
    line(QPointF(left, y), QPointF(right, y), RuleColour, mm(0.25));
}

void ReportPages::table(const Table &table)
{
    // Tables are numbered in call order. The counting pass measures each one; the drawing pass,
    // making the same calls in the same order, finds its measures already stored and reuses them.
    // A Measures shared with a different document would hand this table another table's widths.
    const int index = tables++;
    if (measures->columnWidths.size() <= index)
        measure(table);
    const TableFonts fonts(measures->pointSizes.at(index), device);
    const QList<double> &widths = measures->columnWidths.at(index);
    const QList<float> &textWidths = measures->textWidths.at(index);
    const QList<double> &heights = measures->rowHeights.at(index);
    const int count = int(table.columns.size());
    // The room kept for the header counts two lines, whether or not any column has a subtitle.
    const double headerHeight = fonts.boldMetrics.height() * 2 + 2 * mm(0.8);

    // The header row never ends a page without a record under it.
    const double firstRow = heights.isEmpty() ? 0 : heights.constFirst();
    ensureSpace(headerHeight + firstRow);
    drawTableHeader(table, widths, fonts);

    for (int row = 0; row < table.rows.size(); ++row) {
        const double height = heights.at(row);
        // A row that no longer fits moves to a new page, under the continued line when there is
        // one and a repeated header; a row taller than the whole text area still starts on the new
        // page.
        if (y + height > bottom) {
            startPage();
            if (!table.continued.isEmpty()) {
                const double continuedHeight = lineHeight(body);
                drawText(body, QRectF(left, y, right - left, continuedHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, table.continued);
                y += continuedHeight + mm(1);
            }
            drawTableHeader(table, widths, fonts);
        }
        // drawRow uses the painter directly, so the counting pass skips it and only moves y on.
        if (painter) {
            drawRow(table, row, widths, textWidths.constData() + qsizetype(row) * count, height,
                    fonts);
        }
        y += height;
        line(QPointF(left, y), QPointF(right, y), RuleColour, mm(0.1));
    }
    y += mm(3);
}

void ReportPages::drawRow(const Table &table, int row, const QList<double> &widths,
                          const float *textWidths, double height, const TableFonts &fonts)
{
    const bool total = table.totalRow && row == table.rows.size() - 1;
    const QFont &rowFont = total ? fonts.bold : fonts.regular;
    const QFontMetricsF &rowMetrics = total ? fonts.boldMetrics : fonts.regularMetrics;
    const double padding = cellPadding();
    const double rise = mm(0.8);
    // Rows past the end of the fills list, or with an invalid colour, stay unfilled.
    if (row < table.fills.size())
        fill(QRectF(left, y, right - left, height), table.fills.at(row));
    painter->setFont(rowFont);
    painter->setPen(Qt::black);
    const QStringList &cells = table.rows.at(row);
    double x = left;
    for (int c = 0; c < table.columns.size() && c < cells.size(); ++c) {
        const Column &column = table.columns.at(c);
        const double inner = widths.at(c) - 2 * padding;
        const QString &cell = cells.at(c);
        if (column.wrap) {
            painter->drawText(QRectF(x + padding, y + rise, inner, height),
                              Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, cell);
        } else if (!cell.isEmpty()) {
            // Single lines are set at their baseline, with the width measured for the layout:
            // much quicker than laying out a rectangle for every cell of a long table. The
            // column is as wide as its widest text unless the table had to be narrowed; the
            // pixel of slack keeps rounding from shortening a text that fits.
            QString text = cell;
            double width = textWidths[c];
            // A text measured wider than the cell's inner width by more than one device unit is
            // elided, then measured again, so right alignment uses its shortened width.
            if (width > inner + 1) {
                text = rowMetrics.elidedText(text, Qt::ElideRight, inner);
                width = rowMetrics.horizontalAdvance(text);
            }
            const double textX = column.alignRight ? x + padding + inner - width : x + padding;
            painter->drawText(QPointF(textX, y + rise + rowMetrics.ascent()), text);
        }
        x += widths.at(c);
    }
}

void ReportPages::signatureLines(const QStringList &labels, const QStringList &values)
{
    const double height = mm(26);
    ensureSpace(height);
    y += mm(6);
    const int count = int(labels.size());
    const double gap = mm(8);
    // On the 180 mm text width, three labels with two 8 mm gaps get (180 − 16) / 3 ≈ 54.7 mm each.
    const double width = (right - left - gap * (count - 1)) / qMax(1, count);
    for (int i = 0; i < count; ++i) {
        const double x = left + i * (width + gap);
        const double lineY = y + mm(12);
        // Values are optional per label; a missing one leaves the line blank, to be written on by
        // hand.
        if (i < values.size()) {
            drawText(body, QRectF(x, lineY - lineHeight(body) - mm(1), width, lineHeight(body)),
                     Qt::AlignLeft | Qt::AlignBottom, values.at(i));
        }
        line(QPointF(x, lineY), QPointF(x + width, lineY), Qt::black, mm(0.25));
        drawText(small, QRectF(x, lineY + mm(1), width, lineHeight(small)),
                 Qt::AlignLeft | Qt::AlignTop, labels.at(i));
    }
    y += height - mm(6);
}

// Moves down without checking for room; the next item's ensureSpace handles any page break.
void ReportPages::space(double millimetres)
{
    y += mm(millimetres);
}

void ReportPages::finish()
{
    // An empty document still gets one framed page, so the page count is at least 1.
    if (pages == 0)
        startPage();
}
