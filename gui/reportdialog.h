// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checklimits.h"
#include "reportdetails.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QDialogButtonBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;

// Asks what a test report says beyond the measurements, and what to write. The installer's
// company, the inspector, the instrument and the checks' limits are remembered from report to
// report; client, site and remarks belong to one job and are asked each time, the site offered
// from the installations the data names.
class ReportDialog : public QDialog
{
    Q_OBJECT

public:
    // instrumentFromNotes is what the tester's notes say, shown while the field is empty.
    ReportDialog(const QStringList &installationNames, const QString &instrumentFromNotes,
                 QWidget *parent = nullptr);

    ReportDetails details() const;
    CheckLimits limits() const;
    bool wantsPdf() const;
    bool wantsWorkbook() const;

    // Keeps what is remembered, then closes.
    void accept() override;

private:
    void updateOkButton();

    QLineEdit *client = nullptr;
    QComboBox *site = nullptr;
    QLineEdit *installer = nullptr;
    QLineEdit *inspector = nullptr;
    QLineEdit *instrument = nullptr;
    QPlainTextEdit *remarks = nullptr;
    QDoubleSpinBox *vocTolerance = nullptr;
    QDoubleSpinBox *insulationMinimum = nullptr;
    QCheckBox *pdf = nullptr;
    QCheckBox *workbook = nullptr;
    QDialogButtonBox *buttons = nullptr;
};
