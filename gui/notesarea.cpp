// SPDX-License-Identifier: GPL-3.0-or-later
#include "notesarea.h"

#include <QEvent>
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
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The label is read with the mouse; the keyboard's way through the tab skips it.
    setFocusPolicy(Qt::NoFocus);
    setWidget(label);
    hide();
}

void NotesArea::setLines(const QStringList &lines)
{
    lineCount = int(lines.size());
    label->setText(lines.join(QLatin1Char('\n')));
    verticalScrollBar()->setValue(0);
    fitHeight();
    setVisible(lineCount > 0);
}

QString NotesArea::text() const
{
    return label->text();
}

void NotesArea::changeEvent(QEvent *event)
{
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitHeight();
}

void NotesArea::fitHeight()
{
    const int shown = std::clamp(lineCount, 1, LinesInSight);
    const int margins = label->contentsMargins().top() + label->contentsMargins().bottom() +
                        2 * label->margin() + 2 * frameWidth();
    setFixedHeight(shown * fontMetrics().lineSpacing() + margins);
}
