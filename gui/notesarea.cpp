// SPDX-License-Identifier: GPL-3.0-or-later
#include "notesarea.h"

#include <QLabel>
#include <QScrollBar>

#include <algorithm>

NotesArea::NotesArea(const QString &labelName, QWidget *parent)
    : QScrollArea(parent), label(new QLabel)
{
    label->setObjectName(labelName);
    // Text from the data: never read as rich text, and selectable for copying.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A long line from the data is cut off at the window's edge instead of widening it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The label is read with the mouse; the keyboard's way through the tab skips it.
    setFocusPolicy(Qt::NoFocus);
    setWidget(label);
    // The lines sit on the tab's own background, as the summary above them does.
    viewport()->setAutoFillBackground(false);
    label->setAutoFillBackground(false);
    hide();
}

void NotesArea::setLines(const QStringList &lines)
{
    lineCount = int(lines.size());
    label->setText(lines.join(QLatin1Char('\n')));
    verticalScrollBar()->setValue(0);
    updateGeometry();
    setVisible(lineCount > 0);
}

QString NotesArea::text() const
{
    return label->text();
}

QSize NotesArea::sizeHint() const
{
    return QSize(QScrollArea::sizeHint().width(), heightOf(std::min(lineCount, LinesInSight)));
}

QSize NotesArea::minimumSizeHint() const
{
    return QSize(QScrollArea::minimumSizeHint().width(), heightOf(1));
}

int NotesArea::heightOf(int lines) const
{
    const int margins = label->contentsMargins().top() + label->contentsMargins().bottom() +
                        2 * label->margin() + 2 * frameWidth();
    return std::max(1, lines) * fontMetrics().lineSpacing() + margins;
}
