// SPDX-License-Identifier: GPL-3.0-or-later
#include "programsettings.h"

#include "settingskeys.h"

#include <QSettings>

// A key that was never written reads as an invalid QVariant, whose toString() is empty; that empty
// string is how each QString getter here reports that nothing is stored.
QString ProgramSettings::languageFilePath()
{
    return QSettings().value(SettingsKeys::DialogLanguageFilePath).toString();
}

QString ProgramSettings::languageCode()
{
    return QSettings().value(SettingsKeys::DialogLanguageIso639Code).toString();
}

// Both values go through the one QSettings object, which writes them when it is destroyed at the
// end of the function, so the path and the code are stored as a pair.
void ProgramSettings::setLanguage(const QString &filePath, const QString &code)
{
    QSettings settings;
    settings.setValue(SettingsKeys::DialogLanguageFilePath, filePath);
    settings.setValue(SettingsKeys::DialogLanguageIso639Code, code);
}

QByteArray ProgramSettings::windowGeometry()
{
    return QSettings().value(SettingsKeys::MainWindowGeometry).toByteArray();
}

QByteArray ProgramSettings::windowState()
{
    return QSettings().value(SettingsKeys::MainWindowState).toByteArray();
}

void ProgramSettings::setWindowPlacement(const QByteArray &geometry, const QByteArray &state)
{
    QSettings settings;
    settings.setValue(SettingsKeys::MainWindowGeometry, geometry);
    settings.setValue(SettingsKeys::MainWindowState, state);
}

QString ProgramSettings::portName()
{
    return QSettings().value(SettingsKeys::DevicePortName).toString();
}

QString ProgramSettings::portIdentity()
{
    return QSettings().value(SettingsKeys::DevicePortIdentity).toString();
}

// An empty identity is stored as an empty string, not left out, so choosing a port without one
// replaces the identity of an adapter chosen before.
void ProgramSettings::setPort(const QString &name, const QString &identity)
{
    QSettings settings;
    settings.setValue(SettingsKeys::DevicePortName, name);
    settings.setValue(SettingsKeys::DevicePortIdentity, identity);
}

QString ProgramSettings::lastSavedFilePath()
{
    return QSettings().value(SettingsKeys::DeviceLastSavedFilePath).toString();
}

// The temporary QSettings is destroyed at the end of the statement, and that writes the value.
void ProgramSettings::setLastSavedFilePath(const QString &path)
{
    QSettings().setValue(SettingsKeys::DeviceLastSavedFilePath, path);
}

std::optional<bool> ProgramSettings::convertData()
{
    const QVariant stored = QSettings().value(SettingsKeys::ConvertData);
    // isNull() is true for a key that was never written, which separates "not asked yet" from a
    // stored false.
    if (stored.isNull())
        return std::nullopt;
    // A value stored as text follows QVariant's rule: true unless it is empty, "0" or "false".
    return stored.toBool();
}

void ProgramSettings::setConvertData(bool convert)
{
    QSettings().setValue(SettingsKeys::ConvertData, convert);
}

QString ProgramSettings::reportInstaller()
{
    return QSettings().value(SettingsKeys::ReportInstaller).toString();
}

QString ProgramSettings::reportInspector()
{
    return QSettings().value(SettingsKeys::ReportInspector).toString();
}

QString ProgramSettings::reportInstrument()
{
    return QSettings().value(SettingsKeys::ReportInstrument).toString();
}

void ProgramSettings::setReportPeople(const QString &installer, const QString &inspector,
                                      const QString &instrument)
{
    QSettings settings;
    settings.setValue(SettingsKeys::ReportInstaller, installer);
    settings.setValue(SettingsKeys::ReportInspector, inspector);
    settings.setValue(SettingsKeys::ReportInstrument, instrument);
}

CheckLimits ProgramSettings::reportLimits()
{
    const QSettings settings;
    CheckLimits limits;
    // A value edited by hand into nonsense falls back to the default rather than switching a
    // check off unnoticed.
    bool ok = false;
    // A missing key also leaves ok false. A tolerance of 0 is refused as well: with it, check()
    // would report every string that is off the median by any amount.
    const double tolerance = settings.value(SettingsKeys::ReportVocTolerance).toDouble(&ok);
    if (ok && tolerance > 0)
        limits.vocTolerancePercent = tolerance;
    const double minimum = settings.value(SettingsKeys::ReportInsulationMinimum).toDouble(&ok);
    if (ok && minimum >= 0)
        limits.insulationMinimumMOhm = minimum;
    return limits;
}

void ProgramSettings::setReportLimits(const CheckLimits &limits)
{
    QSettings settings;
    settings.setValue(SettingsKeys::ReportVocTolerance, limits.vocTolerancePercent);
    settings.setValue(SettingsKeys::ReportInsulationMinimum, limits.insulationMinimumMOhm);
}
