// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system's error numbers for the reasons that saving gives of its own accord, so that code
// shared by every system can name them: errno values on Unix, the system's error codes on
// Windows. DataFileWriter::systemErrorText() gives their words.
namespace FileErrors {

int notFound();      // no such file or folder
int isFolder();      // a folder where a file is meant
int notFolder();     // a file where a folder is meant
int alreadyExists(); // the name is taken

} // namespace FileErrors
