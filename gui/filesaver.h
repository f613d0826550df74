// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

class QByteArray;
class QWidget;

// Saving data to a file of the user's choice: the save dialog (where the last save went, the
// first one in the documents folder with a dated name), the suffix of the chosen file type,
// the question before replacing a file, the German conversion of a .csv file (asked at the
// first such save and remembered), and safe writing that says why it failed.
class FileSaver
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    enum class Result {
        Saved,           // written to the chosen file
        Cancelled,       // the save dialog was cancelled
        ReplaceDeclined, // the user would not replace the file that the suffix made a name of
        Failed,          // the file could not be written; the user has been told why
    };

    // Asks where to save and writes data there. path is set to the file the user chose (empty
    // when cancelled or declined), also when writing it failed. Dialogs are children of parent.
    static Result save(QWidget *parent, const QByteArray &data, QString *path);

private:
    // Whether a .csv file is written in the German convention: the stored answer, or the
    // user's, which is stored.
    static bool convertToGerman(QWidget *parent);
    static bool askReplace(QWidget *parent, const QString &path);
};
