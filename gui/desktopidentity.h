// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// How the desktop presents the program: the product's name in the title bar of dialogs without
// a title of their own, the .desktop entry that its windows belong to, and the window icon.
namespace DesktopIdentity {

// Gives the running application its identity (ApplicationIdentity::apply()) and then the
// desktop's part of it; before anything opens the settings store.
void apply();

// The scalable drawing installed for the desktop, so that it stays sharp at every size and
// screen scale; the compiled-in 32 px image where the drawing is missing or the toolkit has no
// SVG support.
QIcon windowIcon();

} // namespace DesktopIdentity
