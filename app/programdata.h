#pragma once

#include <QString>
#include <QStringList>

// Where the program's own read-only files lie: Translations/ and Help/ beside the executable
// (the build tree, a folder copied as a whole), or share/raduz-lumadex below the installation
// prefix. The prefix is found from the executable's folder, so a staged or moved tree works
// as well as /usr.
namespace ProgramData {

// The folders that may hold Translations/ and Help/, the one beside the executable first.
QStringList directories();

// share/ below the installation prefix, where the desktop's icons lie too.
QString shareDirectory();

// relativePath in the first of directories() that has it; in the first one when none has it.
QString locate(const QString &relativePath);

} // namespace ProgramData
