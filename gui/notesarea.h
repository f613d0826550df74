// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollArea>
#include <QStringList>

class QLabel;

// Lines from the data above or below its table. However many there are, the area is at most
// a few lines high, and down to one where room is short; the rest scroll inside it. So notes
// never push the table, the filter or the window's buttons off a small screen, nor make the
// window taller.
class NotesArea : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int LinesInSight = 3;

    // labelName names the label that holds the lines.
    NotesArea(const QString &labelName, QWidget *parent = nullptr);

    // Hidden while there are none.
    void setLines(const QStringList &lines);
    QString text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int heightOf(int lines) const;

    QLabel *label;
    int lineCount = 0;
};
