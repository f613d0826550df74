// SPDX-License-Identifier: GPL-3.0-or-later
#include "applicationidentity.h"

#include <QCoreApplication>

namespace ApplicationIdentity {

const QString OrganizationName = QStringLiteral("Varnholt");
const QString OrganizationDomain = QStringLiteral("varnholt.de");
const QString ApplicationName = QStringLiteral("Varnholt Raduz Quillon");
const QString DisplayName = QStringLiteral("Raduz Lumadex");
// Version and desktop file name come from macros that the build must define.
const QString Version = QStringLiteral(LUMADEX_VERSION);
const QString DesktopFileName = QStringLiteral(LUMADEX_DESKTOP_FILE_NAME);

// Only the four values that address the settings store and state the version are set here;
// DisplayName and DesktopFileName are left to their users.
void apply()
{
    QCoreApplication::setOrganizationName(OrganizationName);
    QCoreApplication::setOrganizationDomain(OrganizationDomain);
    QCoreApplication::setApplicationName(ApplicationName);
    QCoreApplication::setApplicationVersion(Version);
}

} // namespace ApplicationIdentity
