// Saving the last download, with the optional German conversion for .csv files, and opening
// the saved file.
#include "mainwindow.h"

#include "datafilewriter.h"
#include "germanconversion.h"
#include "settingskeys.h"

#include <QDesktopServices>
#include <QFileDialog>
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
    const QString startPath =
        QSettings().value(SettingsKeys::DeviceLastSavedFilePath, QString()).toString();

    lastFilePath = QFileDialog::getSaveFileName(this, tr("Save downloaded data to file"),
                                                startPath, filters, &csvFilter);
    if (lastFilePath.isEmpty()) {
        showKeptMessage();
        return;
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
    statusBar()->showMessage(tr("File successfully saved"), 3000);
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
    QDesktopServices::openUrl(QUrl::fromLocalFile(lastFilePath));
}

void MainWindow::convertDataToggled(bool checked)
{
    QSettings().setValue(SettingsKeys::ConvertData, checked);
}
