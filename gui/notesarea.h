// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollArea>
#include <QStringList>

class QLabel;

// Lines from the data above or below its table. However many there are, the area is at most
// a few lines high and the rest scroll inside it, so that notes never push the table, the
// filter or the window's buttons off a small screen, nor make the window taller.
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

protected:
    void changeEvent(QEvent *event) override;

private:
    void fitHeight();

    QLabel *label;
    int lineCount = 0;
};
