// SPDX-License-Identifier: GPL-3.0-or-later
#include "programsettings.h"

#include "settingskeys.h"

#include <QSettings>

QString ProgramSettings::languageFilePath()
{
    return QSettings().value(SettingsKeys::DialogLanguageFilePath).toString();
}

QString ProgramSettings::languageCode()
{
    return QSettings().value(SettingsKeys::DialogLanguageIso639Code).toString();
}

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

void ProgramSettings::setLastSavedFilePath(const QString &path)
{
    QSettings().setValue(SettingsKeys::DeviceLastSavedFilePath, path);
}

std::optional<bool> ProgramSettings::convertData()
{
    const QVariant stored = QSettings().value(SettingsKeys::ConvertData);
    if (stored.isNull())
        return std::nullopt;
    return stored.toBool();
}

void ProgramSettings::setConvertData(bool convert)
{
    QSettings().setValue(SettingsKeys::ConvertData, convert);
}
