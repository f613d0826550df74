// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingskeys.h"

namespace SettingsKeys {

// Each constant is built at program start, and static initialisers in other files cannot rely on
// it being built yet, since the order across files is unspecified.
const QString DialogLanguage = QStringLiteral("CvGui/DialogLanguage");
// Defined after the group in this same file, so the group is already built.
const QString DialogLanguageFilePath = QStringLiteral("%1/FilePath").arg(DialogLanguage);
// DialogLanguage has no trailing slash, so this reads "CvGui/DialogLanguage/Iso639Code".
const QString DialogLanguageIso639Code = QStringLiteral("%1/Iso639Code").arg(DialogLanguage);
const QString MainWindowGeometry = QStringLiteral("MainWindow/Geometry");
const QString MainWindowState = QStringLiteral("MainWindow/State");
// All three Device keys share the "Device/" prefix, so they sit together in one group of the
// store.
const QString DevicePortName = QStringLiteral("Device/PortName");
const QString DevicePortIdentity = QStringLiteral("Device/PortIdentity");
const QString DeviceLastSavedFilePath = QStringLiteral("Device/LastSavedFilePath");
// ConvertData has no group prefix, so it is a top-level key.
const QString ConvertData = QStringLiteral("ConvertData");
const QString ReportInstaller = QStringLiteral("Report/Installer");
const QString ReportInspector = QStringLiteral("Report/Inspector");
const QString ReportInstrument = QStringLiteral("Report/Instrument");
const QString ReportVocTolerance = QStringLiteral("Report/VocTolerancePercent");
const QString ReportInsulationMinimum = QStringLiteral("Report/InsulationMinimumMOhm");
const QString TranslationsDirectory = QStringLiteral("Translations");

} // namespace SettingsKeys
