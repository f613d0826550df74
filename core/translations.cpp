// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include "searchfolders.h"
#include "settingskeys.h"

#include <QDir>
#include <QFileInfo>
#include <QTranslator>

static QString catalogueFolderIn(const QString &folder)
{
    return folder + QLatin1Char('/') + SettingsKeys::TranslationsDirectory;
}

QStringList applicationCatalogues(const QString &dir)
{
    QStringList paths;
    const QFileInfoList entries = QDir(dir).entryInfoList({QStringLiteral("*.qm")}, QDir::Files,
                                                          QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (!entry.fileName().startsWith(QLatin1String("qt_")))
            paths.append(entry.filePath());
    }
    return paths;
}

QString catalogueLanguageCode(const QString &cataloguePath)
{
    return cataloguePath.mid(cataloguePath.size() - 5, 2);
}

QString translationsDirectory()
{
    // Started from a desktop menu the working directory is the home folder, where nothing of
    // the program lies; the catalogues that ship with it are found in a later folder.
    const QString workingDirectory = QDir::cleanPath(QDir::currentPath());
    for (const QString &folder : searchFolders()) {
        const QString dir = catalogueFolderIn(folder);
        if (applicationCatalogues(dir).isEmpty())
            continue;
        // The working directory's folder keeps the relative form in which choices made there
        // have always been stored; any other is named in full, so it is found from anywhere.
        return folder == workingDirectory ? SettingsKeys::TranslationsDirectory : dir;
    }
    return SettingsKeys::TranslationsDirectory;
}

QStringList searchedTranslationsDirectories()
{
    QStringList directories;
    for (const QString &folder : searchFolders())
        directories.append(catalogueFolderIn(folder));
    return directories;
}

// Where a stored choice may lie, in order. A relative path (the form stored from the working
// directory) is tried against every search folder, an absolute one as it is; then the file
// name in every catalogue folder, for a choice stored before the program moved.
static QStringList storedCatalogueCandidates(const QString &stored)
{
    QStringList candidates;
    if (stored.isEmpty())
        return candidates;
    const QStringList folders = searchFolders();
    if (QDir::isAbsolutePath(stored)) {
        candidates.append(stored);
    } else {
        for (const QString &folder : folders)
            candidates.append(folder + QLatin1Char('/') + stored);
    }
    const QString name = QFileInfo(stored).fileName();
    for (const QString &folder : folders) {
        const QString candidate = catalogueFolderIn(folder) + QLatin1Char('/') + name;
        if (!candidates.contains(candidate))
            candidates.append(candidate);
    }
    return candidates;
}

bool loadStoredCatalogue(QTranslator *translator, const QString &stored)
{
    // The loader's own fallbacks apply to every candidate (".qm" appended, then shortened at
    // "_" or "."), so a stored path keeps working when only the suffix or the country differs.
    for (const QString &candidate : storedCatalogueCandidates(stored)) {
        if (translator->load(candidate))
            return true;
    }
    return false;
}

QString resolvedStoredCatalogue(const QString &stored)
{
    for (const QString &candidate : storedCatalogueCandidates(stored)) {
        for (const QString &file : {candidate + QLatin1String(".qm"), candidate}) {
            const QFileInfo info(file);
            if (info.isFile())
                return info.canonicalFilePath();
        }
    }
    // Only the loader's shortened names are left.
    QTranslator probe;
    if (loadStoredCatalogue(&probe, stored))
        return QFileInfo(probe.filePath()).canonicalFilePath();
    return QString();
}
