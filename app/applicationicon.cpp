#include "applicationicon.h"

#include "applicationidentity.h"
#include "programdata.h"

#include <QFileInfo>

QIcon applicationIcon()
{
    const QString scalable = ProgramData::shareDirectory() +
                             QStringLiteral("/icons/hicolor/scalable/apps/") +
                             ApplicationIdentity::DesktopFileName + QStringLiteral(".svg");
    if (QFileInfo::exists(scalable)) {
        // Without the toolkit's SVG icon engine the icon would draw nothing at all.
        const QIcon icon(scalable);
        if (!icon.pixmap(32, 32).isNull())
            return icon;
    }
    return QIcon(QStringLiteral(":/VarnholtQuillon.png"));
}
