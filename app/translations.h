#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QTranslator;

// Choosing and installing the interface language: the application's own catalogue (stored
// choice or the language dialog) and the toolkit's catalogue for the same language.

// Creates both translators as children of owner, so that destroying owner removes them from
// the application again. True when the application's catalogue was loaded and installed; the
// toolkit's catalogue ("qt_" plus the language code) is tried either way.
bool installTranslations(QObject *owner, const QString &dir);

// Loads the stored catalogue into translator, or asks for one with the language dialog when
// that fails. On success the chosen language has become the default locale.
bool loadApplicationTranslation(QTranslator *translator, const QString &dir);

// The application catalogues in dir, as the language dialog lists them: paths of the *.qm
// files in name order, without the toolkit's "qt_" catalogues.
QStringList applicationCatalogues(const QString &dir);

// The two-letter language code of a catalogue: the two characters before its ".qm".
QString catalogueLanguageCode(const QString &cataloguePath);

// Where the catalogues are looked for: the relative "Translations" of the working directory
// when there is one, otherwise the first folder of the program's own that has one: beside the
// executable, then share/raduz-lumadex below the installation prefix.
QString translationsDirectory();

// The folders translationsDirectory() looked at, as absolute paths, in the order it did.
QStringList searchedTranslationsDirectories();
