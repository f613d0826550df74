// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reportdetails.h"
#include "testreport.h"

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

// The File menu's way from what the window shows to the customer's test report: Add File…,
// Create Report… (the Report dialog, then the PDF and/or the workbook) and Export to Excel….
// Holds the downloads and files the report is made of; a download or an opened file replaces
// them, an added file joins them. The report actions are enabled only while they hold records.
class ReportActions : public QObject
{
    Q_OBJECT

public:
    // The actions go into menu before its last separator (the one above Exit), if it has one.
    ReportActions(QMenu *menu, QWidget *window);

    QAction *addFileAction() const { return addFile; }
    QAction *createReportAction() const { return createReport; }
    QAction *exportAction() const { return exportWorkbook; }

    const QList<ReportSource> &sources() const { return shown; }
    void setSources(const QList<ReportSource> &sources);
    // What the report will include, for the status bar: "2 files, 394 records".
    QString contentsText() const;
    int recordCount() const { return records; }
    // While a download runs nothing is offered, Add File included.
    void setBusy(bool busy);

signals:
    // Add File… was chosen: the window asks for the file and shows it.
    void addFileRequested();
    void statusMessage(const QString &text);

private:
    void makeReport();
    void exportToExcel();
    void updateActions();
    // Asks where to write; empty when cancelled. The name gets suffix when it has none.
    QString chooseOutput(const QString &title, const QString &filter, const QString &suffix,
                         const QString &name);
    bool writeFile(const QString &path, const QByteArray &data);
    bool writeWorkbook(const TestReport &report, const ReportDetails &details);

    QWidget *window;
    QAction *addFile;
    QAction *createReport;
    QAction *exportWorkbook;
    QList<ReportSource> shown;
    int records = 0;
    bool busy = false;
};
