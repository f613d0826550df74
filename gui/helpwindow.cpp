// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpwindow.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent), view(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Links to the web still go to a browser, when the desktop has one.
    view->setOpenExternalLinks(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addWidget(buttons);
    resize(680, 600);
}

void HelpWindow::showPage(const QString &path)
{
    view->setSource(QUrl::fromLocalFile(path));
    setWindowTitle(view->documentTitle());
}
