// SPDX-License-Identifier: GPL-3.0-or-later
#include "filesaver.h"

#include "datafilewriter.h"
#include "germanconversion.h"
#include "programsettings.h"
#include "savefilename.h"
#include "warningbox.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

FileSaver::Result FileSaver::save(QWidget *parent, const QByteArray &received, QString *path)
{
    // The conversion works on a copy, so every save starts from the bytes as received.
    QByteArray data = received;

    QString csvFilter = tr("Comma Separated Value files (*.csv)");
    const QString filters = QStringLiteral("%1;;%2;;%3")
                                .arg(csvFilter)
                                .arg(tr("Text files (*.txt)"))
                                .arg(tr("All files (*.*)"));
    // Later saves start where the last one went; the first one in the documents folder, with
    // a dated name, since the working directory of a desktop start is no place for data.
    QString startPath = ProgramSettings::lastSavedFilePath();
    if (startPath.isEmpty()) {
        startPath = SaveFileName::firstSaveFolder() + QLatin1Char('/') +
                    tr("results-%1.csv", "Proposed name of a first saved file; %1 is the date")
                        .arg(QDate::currentDate().toString(Qt::ISODate));
    }

    QFileDialog dialog(parent, tr("Save downloaded data to file"), startPath, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectNameFilter(csvFilter);
    *path = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    if (path->isEmpty())
        return Result::Cancelled;

    // A name typed without a suffix gets the chosen type's, as the save dialogs of other
    // systems do. The dialog asked about the name as typed, so a file of the full name is not
    // replaced without asking here. (A default suffix of the dialog's own would be added by
    // the toolkit after a desktop's dialog had asked, so none is set.)
    const QString fullPath = SaveFileName::withFilterSuffix(*path, dialog.selectedNameFilter());
    if (fullPath != *path) {
        if (QFileInfo::exists(fullPath) && !askReplace(parent, fullPath)) {
            path->clear();
            return Result::ReplaceDeclined;
        }
        *path = fullPath;
    }

    if (GermanConversion::isCsvFileName(*path) && convertToGerman(parent))
        data = GermanConversion::convert(data);

    QString error;
    if (!DataFileWriter::write(*path, data, &error)) {
        // The system's own words, such as a full disk, come first: they tell the user what to
        // do next.
        WarningBox::show(parent, error.isEmpty() ? tr("The file could not be written.") : error,
                         tr("The data was not saved to \"%1\". Choose another folder or name; "
                            "the data stays in the window.",
                            "%1 is the file's path")
                             .arg(QDir::toNativeSeparators(*path)));
        return Result::Failed;
    }
    ProgramSettings::setLastSavedFilePath(*path);
    return Result::Saved;
}

bool FileSaver::convertToGerman(QWidget *parent)
{
    const std::optional<bool> stored = ProgramSettings::convertData();
    bool convert = stored.value_or(false);
    if (!stored) {
        QMessageBox question(parent);
        question.setIcon(QMessageBox::Question);
        question.setText(tr("Would you like to convert the data to German format?"));
        question.setInformativeText(tr("Decimal points will be replaced by commas and the commas "
                                       "separating fields will be replaced by semi-colons."));
        question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        convert = question.exec() == QMessageBox::Yes;
    }
    ProgramSettings::setConvertData(convert);
    return convert;
}

bool FileSaver::askReplace(QWidget *parent, const QString &path)
{
    QMessageBox question(parent);
    question.setIcon(QMessageBox::Question);
    question.setText(tr("\"%1\" already exists. Do you want to replace it?").arg(path));
    question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}
