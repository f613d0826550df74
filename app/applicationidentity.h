#pragma once

#include <QString>

// Who the program is to the toolkit. The organisation and application names address the
// settings store, so changing either moves every stored choice.
namespace ApplicationIdentity {

extern const QString OrganizationName;
extern const QString OrganizationDomain;
extern const QString ApplicationName;
extern const QString Version;
// The .desktop entry's name without its suffix; Wayland matches the window to it for the icon.
extern const QString DesktopFileName;

// Sets all of the above on the running application, before anything opens the settings store.
void apply();

} // namespace ApplicationIdentity
