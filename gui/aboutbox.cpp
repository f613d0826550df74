// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutbox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QMessageBox>
#include <QSpacerItem>

// Title bars use a larger bold font than the dialog's text and carry an icon and up to three
// buttons; the toolkit's own estimate allows for neither, and the short About text gives the
// box no width of its own.
static constexpr qreal TitleFontScale = 1.25;
static constexpr int TitleBarDecoration = 160;

int aboutBoxMinimumWidth(const QString &title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return int(QFontMetrics(font).horizontalAdvance(title) * TitleFontScale) + TitleBarDecoration;
}

void showAboutBox(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    const QIcon icon = box.windowIcon();
    box.setIconPixmap(icon.pixmap(icon.actualSize(QSize(64, 64))));
    box.setStandardButtons(QMessageBox::Ok);

    // Added last: setting the icon rebuilds the box's layout.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        grid->addItem(new QSpacerItem(aboutBoxMinimumWidth(title), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
}
