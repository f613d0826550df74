#pragma once

#include <QIcon>

// The window's icon: the scalable drawing installed for the desktop, so that it stays sharp at
// every size and screen scale; the compiled-in 32 px image where the drawing is missing or the
// toolkit has no SVG support.
QIcon applicationIcon();
