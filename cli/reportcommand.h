// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// `raduz-lumadex-cli report FILE... [--pdf OUT.pdf] [--xlsx OUT.xlsx] [--details FILE.ini]
// [--language de|en]`: the commissioning test report of the records of every FILE, as a PDF
// and/or an Excel workbook, and one summary line per installation on standard error. Needs a
// QGuiApplication: the PDF's text is set with the system's fonts.
class ReportCommand
{
    Q_DECLARE_TR_FUNCTIONS(ReportCommand)

public:
    struct Options
    {
        QStringList files;
        QString pdf;
        QString xlsx;
        QString details;
        // "en" or "de".
        QString language = QStringLiteral("en");
    };

    static QStringList languages();
    // The exit status: 0; 2 when the details file is not one; 4 when a FILE or the details
    // file cannot be read or an output cannot be written. The outputs are checked before any
    // FILE is read, and nothing is written unless every FILE was read.
    static int run(const Options &options);
};
