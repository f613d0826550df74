#include "applicationicon.h"

#include "applicationidentity.h"
#include "searchfolders.h"

#include <QFileInfo>

QIcon applicationIcon()
{
    const QString scalable = installedShareFolder() +
                             QStringLiteral("/icons/hicolor/scalable/apps/") +
                             ApplicationIdentity::DesktopFileName + QStringLiteral(".svg");
    if (QFileInfo::exists(scalable)) {
        // Without the toolkit's SVG support nothing reads the file and the icon stays null.
        const QIcon icon(scalable);
        if (!icon.isNull())
            return icon;
    }
    return QIcon(QStringLiteral(":/VarnholtQuillon.png"));
}
