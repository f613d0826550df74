// Saving the last download, with the optional German conversion for .csv files, and opening
// the saved file.
#include "mainwindow.h"

#include "datafilewriter.h"
#include "germanconversion.h"
#include "savefilename.h"
#include "settingskeys.h"

#include <QDate>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QUrl>

void MainWindow::saveFile()
{
    // The conversion works on a copy, so every save starts from the bytes as received.
    QByteArray data = receivedData;

    QString csvFilter = tr("Comma Separated Value files (*.csv)");
    const QString filters = QStringLiteral("%1;;%2;;%3")
                                .arg(csvFilter)
                                .arg(tr("Text files (*.txt)"))
                                .arg(tr("All files (*.*)"));
    // Later saves start where the last one went; the first one in the documents folder, with
    // a dated name, since the working directory of a desktop start is no place for data.
    QString startPath =
        QSettings().value(SettingsKeys::DeviceLastSavedFilePath, QString()).toString();
    if (startPath.isEmpty()) {
        startPath = SaveFileName::firstSaveFolder() + QLatin1Char('/') +
                    tr("results-%1.csv", "Proposed name of a first saved file; %1 is the date")
                        .arg(QDate::currentDate().toString(Qt::ISODate));
    }

    QFileDialog dialog(this, tr("Save downloaded data to file"), startPath, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectNameFilter(csvFilter);
    lastFilePath = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    if (lastFilePath.isEmpty()) {
        showKeptMessage();
        return;
    }

    // A name typed without a suffix gets the chosen type's, as the save dialogs of other
    // systems do. The dialog asked about the name as typed, so a file of the full name is not
    // replaced without asking here. (A default suffix of the dialog's own would be added by
    // the toolkit after a desktop's dialog had asked, so none is set.)
    const QString fullPath =
        SaveFileName::withFilterSuffix(lastFilePath, dialog.selectedNameFilter());
    if (fullPath != lastFilePath) {
        if (QFileInfo::exists(fullPath) && !askReplace(fullPath)) {
            lastFilePath.clear();
            return;
        }
        lastFilePath = fullPath;
    }

    if (GermanConversion::isCsvFileName(lastFilePath)) {
        const QVariant stored = QSettings().value(SettingsKeys::ConvertData);
        const bool convert = stored.isNull() ? askConvertToGerman() : stored.toBool();
        if (convert)
            data = GermanConversion::convert(data);
        QSettings().setValue(SettingsKeys::ConvertData, convert);
    }

    QString error;
    if (!DataFileWriter::write(lastFilePath, data, &error)) {
        // The system's own words, such as a full disk, tell the user what to do next.
        showWarning(tr("Error opening \"%1\" for writing. Is it open already or read only?",
                       "The %1 will be replaced with the a file name. Please do not remove it "
                       "in your translation!")
                        .arg(lastFilePath),
                    error);
        showKeptMessage();
        return;
    }

    ui.openBtn->show();
    // Where a reply ends cannot be known from its bytes, so nothing is guessed; but a last
    // line without its line end was most likely cut off. That is said instead of the success,
    // which Open already shows, since both would not fit the status bar of a small window,
    // and it stays until replaced.
    if (receivedData.endsWith('\n')) {
        statusBar()->showMessage(tr("File successfully saved"), 3000);
    } else {
        statusBar()->showMessage(
            tr("The reply did not end with a complete line; it may be incomplete."));
    }
    QSettings().setValue(SettingsKeys::DeviceLastSavedFilePath, lastFilePath);
}

bool MainWindow::askConvertToGerman()
{
    QMessageBox question(this);
    question.setIcon(QMessageBox::Question);
    question.setText(tr("Would you like to convert the data to German format?"));
    question.setInformativeText(tr("Decimal points will be replaced by commas and the commas "
                                   "separating fields will be replaced by semi-colons."));
    question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

bool MainWindow::askReplace(const QString &path)
{
    QMessageBox question(this);
    question.setIcon(QMessageBox::Question);
    question.setText(tr("\"%1\" already exists. Do you want to replace it?").arg(path));
    question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

// Failures are told in a warning box of the window's own, with OK only.
void MainWindow::showWarning(const QString &text, const QString &informativeText)
{
    QMessageBox box(this);
    box.setIcon(QMessageBox::Warning);
    box.setText(text);
    box.setInformativeText(informativeText);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

void MainWindow::openFile()
{
    // After a cancelled save dialog there is nothing to open.
    if (lastFilePath.isEmpty())
        return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(lastFilePath))) {
        showWarning(tr("No application could open \"%1\".").arg(lastFilePath),
                    tr("Open the file from the file manager, or choose an application for this "
                       "file type in the desktop's settings."));
    }
}

void MainWindow::convertDataToggled(bool checked)
{
    QSettings().setValue(SettingsKeys::ConvertData, checked);
}
