// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Who the program is to the toolkit. The organisation and application names address the
// settings store and the application data folder, so changing either moves every stored choice
// and every kept download.
namespace ApplicationIdentity {

extern const QString OrganizationName;
extern const QString OrganizationDomain;
extern const QString ApplicationName;
// The product's name, which dialogs without a title of their own show in their title bar;
// without it they would show the application name above, which only addresses the settings.
extern const QString DisplayName;
extern const QString Version;
// The .desktop entry's name without its suffix; Wayland matches the window to it for the icon.
extern const QString DesktopFileName;

// Sets the organisation and application names, domain and version on the running application,
// before anything opens the settings store. The desktop's part is DesktopIdentity's.
void apply();

} // namespace ApplicationIdentity
