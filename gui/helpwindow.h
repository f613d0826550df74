// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QTextBrowser;

// Shows a help page in a window of the program's own, for desktops that cannot open it in a
// browser. Not modal: the user can keep it open beside the main window.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows path and takes the page's own title as the window's; the pages' titles end in
    // the product's name, so the title bar does not add it a second time.
    void showPage(const QString &path);
    QTextBrowser *browser() const { return view; }

private:
    QTextBrowser *view;
};
