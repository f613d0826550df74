/*
 * Settings key strings with slash-separated sections. TranslationsDirectory is used as a folder
 * name, both relative to the working directory and below the search folders.
 */
#include "settingskeys.h"

namespace SettingsKeys {

const QString DialogLanguage = QStringLiteral("CvGui/DialogLanguage");
const QString MainWindowGeometry = QStringLiteral("MainWindow/Geometry");
const QString MainWindowState = QStringLiteral("MainWindow/State");
const QString DevicePortName = QStringLiteral("Device/PortName");
const QString DeviceLastSavedFilePath = QStringLiteral("Device/LastSavedFilePath");
const QString ConvertData = QStringLiteral("ConvertData");
const QString TranslationsDirectory = QStringLiteral("Translations");

} // namespace SettingsKeys
