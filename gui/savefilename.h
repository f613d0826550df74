// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The file name a save ends up with, and where the first save of a user starts.
namespace SaveFileName {

// The suffix a name filter stands for: "csv" for "Comma Separated Value files (*.csv)"; empty
// for a filter of every file ("*.*", "*") or one without a single plain suffix.
QString filterSuffix(const QString &filter);

// path with the filter's suffix appended when its file name has none, as the save dialogs of
// other systems do; any typed suffix, and the filter of every file, leave it as it is.
QString withFilterSuffix(const QString &path, const QString &filter);

// The folder the first save dialog of a user opens in: the user's documents folder, or the
// home folder when there is none; never the working directory.
QString firstSaveFolder();

} // namespace SaveFileName
