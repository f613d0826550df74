// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The names under which the program keeps its choices in the settings store, and the
// catalogue folder. Every reader and writer uses these, so a key is spelt in one place only.
namespace SettingsKeys {

extern const QString DialogLanguage;           // group of the language choice
extern const QString DialogLanguageFilePath;   // the chosen catalogue's path, below that group
extern const QString DialogLanguageIso639Code; // its two-letter language code
extern const QString MainWindowGeometry;
extern const QString MainWindowState;
extern const QString DevicePortName;
extern const QString DevicePortIdentity; // the chosen adapter's stable identity, if it has one
extern const QString DeviceLastSavedFilePath;
extern const QString ConvertData;
extern const QString ReportInstaller; // the Report dialog's remembered fields, under "Report/"
extern const QString ReportInspector;
extern const QString ReportInstrument;
extern const QString ReportVocTolerance;      // percent
extern const QString ReportInsulationMinimum; // MΩ; 0 takes it from the test voltage
extern const QString TranslationsDirectory;   // a relative path, not a settings key

} // namespace SettingsKeys
