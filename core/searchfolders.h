// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Where the program looks for the folders it ships beside itself (Translations/, Help/).

// The folders to look in, most specific first, each once, as absolute paths without a trailing
// slash: the working directory (the design's own place), the program's folder, then
// share/raduz-lumadex below the installation prefix, where an installation keeps them. Every
// lookup of a catalogue or a help page, and every message that names the folders looked in,
// goes through this one list.
QStringList searchFolders();

// The folder of the executable, or the one set below.
QString programFolder();

// share/ below the installation prefix, found from the program's folder (so a staged or moved
// tree works as well as /usr); the desktop's icons lie there too.
QString installedShareFolder();

// Puts another folder in the place of the executable's; an empty path restores it. For tests,
// whose executables lie where the program's files do not.
void setProgramFolder(const QString &folder);
