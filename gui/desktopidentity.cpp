// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopidentity.h"

#include "applicationidentity.h"
#include "searchfolders.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace DesktopIdentity {

void apply()
{
    ApplicationIdentity::apply();
    QGuiApplication::setApplicationDisplayName(ApplicationIdentity::DisplayName);
    QGuiApplication::setDesktopFileName(ApplicationIdentity::DesktopFileName);
}

QIcon windowIcon()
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

} // namespace DesktopIdentity
