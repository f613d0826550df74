// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QTranslator;

// The translation catalogues: where they are looked for, which the language dialog offers, and
// loading the one the user chose.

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
