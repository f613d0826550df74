// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportdialog.h"

#include "programsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives the field an object name, so it can be looked up by that name without a member pointer.
QLineEdit *lineEdit(const char *name, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

// The remembered fields start from ProgramSettings, while client and remarks start empty. The site
// combo offers installationNames and still accepts a typed address. With exactly one name, the
// combo keeps the first item that addItems selected. With none or several, it shows an empty
// field.
ReportDialog::ReportDialog(const QStringList &installationNames, const QString &instrumentFromNotes,
                           QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Create Report"));

    client = lineEdit("clientEdit", QString(), this);
    site = new QComboBox(this);
    site->setObjectName(QStringLiteral("siteCombo"));
    // Editable so an address outside the list can be typed. NoInsert keeps typed text out of the
    // item list, so the next dialog offers only the data's installations again.
    site->setEditable(true);
    site->addItems(installationNames);
    site->setInsertPolicy(QComboBox::NoInsert);
    // With several installations none is the obvious site: the field starts empty.
    if (installationNames.size() != 1)
        site->setCurrentIndex(-1);
    site->setToolTip(tr("The site's address, or one of the installations the data names"));
    installer = lineEdit("installerEdit", ProgramSettings::reportInstaller(), this);
    inspector = lineEdit("inspectorEdit", ProgramSettings::reportInspector(), this);
    instrument = lineEdit("instrumentEdit", ProgramSettings::reportInstrument(), this);
    // The placeholder shows only while the field is empty. A remembered instrument therefore hides
    // the one the notes name, and clearing the field brings it back.
    if (!instrumentFromNotes.isEmpty())
        instrument->setPlaceholderText(instrumentFromNotes);
    instrument->setToolTip(tr("Left empty, the instrument the tester's notes name is reported"));
    remarks = new QPlainTextEdit(this);
    remarks->setObjectName(QStringLiteral("remarksEdit"));
    remarks->setTabChangesFocus(true);
    // Caps the remarks box at five text lines, so the form does not grow with the box.
    remarks->setMaximumHeight(remarks->fontMetrics().lineSpacing() * 5);

    auto *detailsBox = new QGroupBox(tr("Details"), this);
    auto *detailsForm = new QFormLayout(detailsBox);
    detailsForm->addRow(tr("&Client:"), client);
    detailsForm->addRow(tr("&Site:"), site);
    detailsForm->addRow(tr("Installer's c&ompany:"), installer);
    detailsForm->addRow(tr("I&nspector:"), inspector);
    detailsForm->addRow(tr("Ins&trument:"), instrument);
    detailsForm->addRow(tr("&Remarks:"), remarks);

    // Both spin boxes start at the limits saved with the last accepted dialog. setValue clamps to
    // each range, so a saved tolerance of 0.2 shows as 0.5.
    const CheckLimits limits = ProgramSettings::reportLimits();
    vocTolerance = new QDoubleSpinBox(this);
    vocTolerance->setObjectName(QStringLiteral("vocToleranceSpin"));
    vocTolerance->setRange(0.5, 50);
    vocTolerance->setSingleStep(0.5);
    vocTolerance->setDecimals(1);
    vocTolerance->setSuffix(tr(" %"));
    vocTolerance->setValue(limits.vocTolerancePercent);
    vocTolerance->setToolTip(
        tr("How far a string's open-circuit voltage per module may stray from the "
           "installation's median"));
    insulationMinimum = new QDoubleSpinBox(this);
    insulationMinimum->setObjectName(QStringLiteral("insulationMinimumSpin"));
    insulationMinimum->setRange(0, 1000);
    insulationMinimum->setSingleStep(0.5);
    insulationMinimum->setDecimals(2);
    insulationMinimum->setSuffix(tr(" MΩ"));
    // Zero stands for the table's minimum by test voltage, so it reads as that.
    insulationMinimum->setSpecialValueText(tr("By test voltage"));
    // A saved 0 shows the special text. limits() reads it back as 0.
    insulationMinimum->setValue(limits.insulationMinimumMOhm);
    // Measured after range, decimals, suffix and special text are set, so the hint covers the
    // widest of them: "1000.00 MΩ" or "By test voltage".
    insulationMinimum->setMinimumWidth(insulationMinimum->sizeHint().width());
    insulationMinimum->setToolTip(tr("By test voltage: 0.5 MΩ at 250 V, 1 MΩ at 500 V and 1000 V"));

    auto *checksBox = new QGroupBox(tr("Checks"), this);
    auto *checksForm = new QFormLayout(checksBox);
    checksForm->addRow(tr("&Voc tolerance per module:"), vocTolerance);
    checksForm->addRow(tr("&Insulation minimum:"), insulationMinimum);

    pdf = new QCheckBox(tr("&PDF report"), this);
    pdf->setObjectName(QStringLiteral("pdfCheck"));
    // PDF starts checked, so Create starts enabled. updateOkButton runs only on toggles, so this
    // initial state is what enables Create until the first click.
    pdf->setChecked(true);
    workbook = new QCheckBox(tr("&Excel workbook"), this);
    workbook->setObjectName(QStringLiteral("workbookCheck"));
    auto *outputsBox = new QGroupBox(tr("Write"), this);
    auto *outputsLayout = new QVBoxLayout(outputsBox);
    outputsLayout->addWidget(pdf);
    outputsLayout->addWidget(workbook);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Create"));
    // accepted reaches the overridden accept(), which refuses to close while no output is checked.
    connect(buttons, &QDialogButtonBox::accepted, this, &ReportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ReportDialog::reject);
    connect(pdf, &QCheckBox::toggled, this, &ReportDialog::updateOkButton);
    connect(workbook, &QCheckBox::toggled, this, &ReportDialog::updateOkButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(detailsBox);
    layout->addWidget(checksBox);
    layout->addWidget(outputsBox);
    layout->addWidget(buttons);
    client->setFocus();
}

// Every text is trimmed. The site comes from currentText, so it is either a chosen installation or
// typed text, and it is empty when nothing was chosen or typed.
ReportDetails ReportDialog::details() const
{
    ReportDetails details;
    details.client = client->text().trimmed();
    details.siteAddress = site->currentText().trimmed();
    details.installer = installer->text().trimmed();
    details.inspector = inspector->text().trimmed();
    details.instrument = instrument->text().trimmed();
    details.remarks = remarks->toPlainText().trimmed();
    return details;
}

// An insulation minimum of 0 stands for the by-test-voltage table rather than a limit of zero.
CheckLimits ReportDialog::limits() const
{
    CheckLimits limits;
    limits.vocTolerancePercent = vocTolerance->value();
    limits.insulationMinimumMOhm = insulationMinimum->value();
    return limits;
}

bool ReportDialog::wantsPdf() const
{
    return pdf->isChecked();
}

bool ReportDialog::wantsWorkbook() const
{
    return workbook->isChecked();
}

// Besides the disabled button, this guard keeps the dialog open when it is accepted another way
// while both outputs are unchecked.
void ReportDialog::accept()
{
    if (!wantsPdf() && !wantsWorkbook())
        return;
    const ReportDetails chosen = details();
    // Only installer, inspector, instrument and the limits are saved, before closing. Client, site
    // and remarks are asked afresh next time.
    ProgramSettings::setReportPeople(chosen.installer, chosen.inspector, chosen.instrument);
    ProgramSettings::setReportLimits(limits());
    QDialog::accept();
}

void ReportDialog::updateOkButton()
{
    // Create is enabled while at least one output is checked. For example, unchecking PDF while
    // Excel is unchecked disables it.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(wantsPdf() || wantsWorkbook());
}
