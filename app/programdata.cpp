/*
 * Finds the program's read-only files. locate() tries each folder of directories() in order: first
 * the one beside the executable, then raduz-lumadex below shareDirectory(). shareDirectory() is
 * the executable's folder joined with a relative path fixed at build time and then cleaned.
 */
#include "programdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramData {

QString shareDirectory()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" LUMADEX_SHARE_FROM_BINDIR));
}

QStringList directories()
{
    return {QCoreApplication::applicationDirPath(),
            shareDirectory() + QStringLiteral("/raduz-lumadex")};
}

QString locate(const QString &relativePath)
{
    const QStringList candidates = directories();
    for (const QString &directory : candidates) {
        const QString path = directory + QLatin1Char('/') + relativePath;
        if (QFileInfo::exists(path))
            return path;
    }
    // When no folder holds the file, the path beside the executable comes back anyway. The list
    // always has two entries, so first() is valid.
    return candidates.first() + QLatin1Char('/') + relativePath;
}

} // namespace ProgramData
