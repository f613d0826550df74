// SPDX-License-Identifier: GPL-3.0-or-later
#include "searchfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

static QString &programFolderOverride()
{
    // One per process, empty until setProgramFolder is called; empty means the executable's
    // folder.
    static QString folder;
    return folder;
}

QString programFolder()
{
    const QString &folder = programFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void setProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

// Two spellings of one folder (a link, "..", the working directory being the program's
// folder) count once, so nothing is searched or named twice.
static QString identity(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, so such a folder is keyed by
    // its cleaned spelling.
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

QString installedShareFolder()
{
    // The macro is joined to "/" at compile time, so it must be a string literal; cleanPath then
    // resolves any "..".
    return QDir::cleanPath(programFolder() + QStringLiteral("/" LUMADEX_SHARE_FROM_BINDIR));
}

QStringList searchFolders()
{
    const QStringList candidates = {
        QDir::currentPath(),
        programFolder(),
        installedShareFolder() + QStringLiteral("/raduz-lumadex"),
    };

    QStringList folders;
    QStringList seen;
    for (const QString &candidate : candidates) {
        // Relative paths become absolute against the working directory; the first spelling of a
        // folder is the one kept.
        const QString folder = QDir::cleanPath(QDir(candidate).absolutePath());
        const QString key = identity(folder);
        if (seen.contains(key))
            continue;
        seen.append(key);
        folders.append(folder);
    }
    return folders;
}
