// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

class QByteArray;
class QWidget;

// Opening a file of results (File > Open...): the open dialog, starting in the folder of the
// last save, and reading the file, with a question before a very large one and the reason when
// it cannot be read.
class ResultsFile
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // The file the user picks; empty when the dialog was cancelled.
    static QString choose(QWidget *parent);
    // Reads the file at path into data. False when nothing was read: the user declined a very
    // large file, or has been told why it could not be read.
    static bool read(QWidget *parent, const QString &path, QByteArray *data);
};
