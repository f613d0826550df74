// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportactions.h"

#include "datafilewriter.h"
#include "programsettings.h"
#include "reportdialog.h"
#include "reportpdf.h"
#include "reportworkbook.h"
#include "savefilename.h"
#include "warningbox.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>

// The three actions go before the menu's last separator, or at its end when it has none: Add File,
// a separator, then the report and the workbook.
ReportActions::ReportActions(QMenu *menu, QWidget *window)
    : QObject(window), window(window), addFile(new QAction(tr("&Add File…"), this)),
      createReport(new QAction(tr("Create &Report…"), this)),
      exportWorkbook(new QAction(tr("&Export to Excel…"), this))
{
    addFile->setObjectName(QStringLiteral("actionAddFile"));
    addFile->setStatusTip(
        tr("Adds a file to what is shown, so that the report includes the records of both"));
    createReport->setObjectName(QStringLiteral("actionCreateReport"));
    createReport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    createReport->setStatusTip(tr("Writes the customer's test report of what is shown as a PDF"));
    exportWorkbook->setObjectName(QStringLiteral("actionExportToExcel"));
    exportWorkbook->setStatusTip(tr("Writes the records of what is shown as an Excel workbook"));

    QAction *before = nullptr;
    const QList<QAction *> existing = menu->actions();
    for (auto it = existing.crbegin(); it != existing.crend(); ++it) {
        if ((*it)->isSeparator()) {
            before = *it;
            break;
        }
    }
    menu->insertAction(before, addFile);
    menu->insertSeparator(before);
    menu->insertAction(before, createReport);
    menu->insertAction(before, exportWorkbook);

    connect(addFile, &QAction::triggered, this, &ReportActions::addFileRequested);
    connect(createReport, &QAction::triggered, this, &ReportActions::makeReport);
    connect(exportWorkbook, &QAction::triggered, this, &ReportActions::exportToExcel);
    updateActions();
}

void ReportActions::setSources(const QList<ReportSource> &sources)
{
    shown = sources;
    // The count comes from a report built without the stored limits; it only decides whether the
    // two report actions are enabled and what contentsText() says.
    records = shown.isEmpty() ? 0 : int(TestReport::build(shown).records().size());
    updateActions();
}

QString ReportActions::contentsText() const
{
    // Both counts use plural forms through %n.
    return tr("The report will include %1, %2.")
        .arg(tr("%n files", nullptr, int(shown.size())), tr("%n records", nullptr, records));
}

void ReportActions::setBusy(bool isBusy)
{
    busy = isBusy;
    updateActions();
}

void ReportActions::updateActions()
{
    addFile->setEnabled(!busy);
    // A report or a workbook needs at least one record; adding a file needs only that nothing is
    // busy.
    createReport->setEnabled(!busy && records > 0);
    exportWorkbook->setEnabled(!busy && records > 0);
}

QString ReportActions::chooseOutput(const QString &title, const QString &filter,
                                    const QString &suffix, const QString &name)
{
    // Beside the last saved results, which is where a job's files usually are.
    const QString last = ProgramSettings::lastSavedFilePath();
    // Without a saved file, the folder comes from SaveFileName::firstSaveFolder().
    const QString folder =
        last.isEmpty() ? SaveFileName::firstSaveFolder() : QFileInfo(last).absolutePath();
    QFileDialog dialog(window, title, folder + QLatin1Char('/') + name, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString path = dialog.selectedFiles().value(0);
    // A cancelled dialog gives an empty path. The suffix is added only to a name without one:
    // "report" becomes "report.pdf", while "report.v2" is kept as typed.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

bool ReportActions::writeFile(const QString &path, const QByteArray &data)
{
    QString error;
    if (DataFileWriter::write(path, data, &error))
        return true;
    // The warning names the path and carries the writer's error.
    WarningBox::show(window, tr("The file \"%1\" could not be written.").arg(path), error);
    return false;
}

// Returns false when the user cancels, the workbook cannot be made or the file cannot be written,
// each failure with its own warning.
bool ReportActions::writeWorkbook(const TestReport &report, const ReportDetails &details)
{
    const QString path =
        chooseOutput(tr("Export to Excel"), tr("Excel workbooks (*.xlsx)"), QStringLiteral("xlsx"),
                     tr("records-%1.xlsx", "Proposed name of a workbook; %1 is the date")
                         .arg(QDate::currentDate().toString(Qt::ISODate)));
    if (path.isEmpty())
        return false;
    QByteArray bytes;
    QString error;
    if (!ReportWorkbook::write(report, details, QLocale(), &bytes, &error)) {
        WarningBox::show(window, tr("The workbook could not be made."), error);
        return false;
    }
    if (!writeFile(path, bytes))
        return false;
    emit statusMessage(tr("Exported to \"%1\"").arg(QDir::toNativeSeparators(path)));
    return true;
}

void ReportActions::makeReport()
{
    if (records == 0)
        return;
    // The preview uses the stored limits only to fill the dialog; the report written is built
    // again with the limits chosen in it.
    const TestReport preview = TestReport::build(shown, ProgramSettings::reportLimits());
    ReportDialog dialog(preview.installationNames(), preview.instrument(), window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ReportDetails details = dialog.details();
    const TestReport report = TestReport::build(shown, dialog.limits());

    if (dialog.wantsPdf()) {
        const QString path =
            chooseOutput(tr("Save Report"), tr("PDF documents (*.pdf)"), QStringLiteral("pdf"),
                         tr("report-%1.pdf", "Proposed name of a report; %1 is the date")
                             .arg(QDate::currentDate().toString(Qt::ISODate)));
        // A cancelled or failed PDF returns before the workbook, so the workbook is not written
        // either.
        if (path.isEmpty())
            return;
        if (!writeFile(path, ReportPdf::write(report, details, QLocale())))
            return;
        emit statusMessage(tr("Report saved to \"%1\"").arg(QDir::toNativeSeparators(path)));
    }
    if (dialog.wantsWorkbook())
        writeWorkbook(report, details);
}

void ReportActions::exportToExcel()
{
    if (records == 0)
        return;
    // The workbook written from here has empty details and uses the stored limits, unlike one made
    // from the report dialog.
    writeWorkbook(TestReport::build(shown, ProgramSettings::reportLimits()), ReportDetails());
}
