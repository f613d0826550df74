// SPDX-License-Identifier: GPL-3.0-or-later
#include "helppage.h"

#include "searchfolders.h"

#include <QFileInfo>

// Returns the first search folder's page that is an existing file, in folder order; empty when
// none is.
static QString pageIn(const QString &language)
{
    for (const QString &folder : searchFolders()) {
        const QString page =
            QStringLiteral("%1/Help/VarnholtSolarQuillonHelp_%2.html").arg(folder, language);
        if (QFileInfo(page).isFile())
            return page;
    }
    return QString();
}

QString findHelpPage(const QString &language)
{
    const QString page = pageIn(language);
    // An empty English result is returned as it is rather than searched for a second time.
    if (!page.isEmpty() || language == QLatin1String("en"))
        return page;
    return pageIn(QStringLiteral("en"));
}
