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

// The catalogue folder to offer: the Translations folder of the first search folder that holds
// an application catalogue, given as the relative "Translations" when that is the working
// directory's, otherwise in full; the relative "Translations" when there is none at all.
QString translationsDirectory();

// The catalogue folders translationsDirectory() looks at, as absolute paths, in its order.
QStringList searchedTranslationsDirectories();

// Loads the catalogue of a stored choice, from whatever folder the program was started: a
// relative path is resolved against the search folders, and a path that no longer exists by
// its file name in their catalogue folders.
bool loadStoredCatalogue(QTranslator *translator, const QString &stored);

// The file, in canonical form, that a stored choice stands for; empty when there is none.
QString resolvedStoredCatalogue(const QString &stored);
