// SPDX-License-Identifier: GPL-3.0-or-later
#include "resultsfile.h"

#include "programsettings.h"
#include "warningbox.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>

// Beyond this a file takes a while to read and show, and memory several times its size.
static constexpr qint64 LargeFileBytes = 64 * 1024 * 1024;

// The filters list CSV first, so that is the one the dialog preselects.
QString ResultsFile::choose(QWidget *parent)
{
    const QString filters = QStringLiteral("%1;;%2;;%3")
                                .arg(tr("Comma Separated Value files (*.csv)"))
                                .arg(tr("Text files (*.txt)"))
                                .arg(tr("All files (*)"));
    const QString lastSaved = ProgramSettings::lastSavedFilePath();
    // QFileInfo::path is the folder part: "results/a.csv" gives "results". With no saved file, an
    // empty start folder leaves the choice to the dialog.
    const QString startFolder = lastSaved.isEmpty() ? QString() : QFileInfo(lastSaved).path();
    return QFileDialog::getOpenFileName(parent, tr("Open a file of results"), startFolder, filters);
}

bool ResultsFile::read(QWidget *parent, const QString &path, QByteArray *data)
{
    // Native separators are used for messages only. The file itself is opened with path as given.
    const QString shownPath = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        WarningBox::show(parent, tr("Could not open \"%1\".").arg(shownPath), file.errorString());
        return false;
    }
    // The question comes only above 64 MiB. The size is rounded to whole MiB, so a file of 100.4
    // MiB reads "100". No is the default, so Enter declines.
    if (file.size() > LargeFileBytes) {
        QMessageBox question(parent);
        question.setIcon(QMessageBox::Question);
        question.setText(tr("\"%1\" is %2 MiB large.")
                             .arg(shownPath)
                             .arg(QLocale().toString(double(file.size()) / (1024 * 1024), 'f', 0)));
        question.setInformativeText(tr("Opening it takes a while and several times as much "
                                       "memory. Open it anyway?"));
        question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes)
            return false;
    }
    *data = file.readAll();
    // A failure while reading an opened file is reported under the same heading as a failure to
    // open it.
    if (file.error() != QFileDevice::NoError) {
        WarningBox::show(parent, tr("Could not open \"%1\".").arg(shownPath), file.errorString());
        return false;
    }
    return true;
}
