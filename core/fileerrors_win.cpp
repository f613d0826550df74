// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileerrors.h"

#include <windows.h>

namespace FileErrors {

int notFound()
{
    // "The system cannot find the path specified": whether the file or a folder above it is
    // missing, which is what the user needs to know.
    return ERROR_PATH_NOT_FOUND;
}

int isFolder()
{
    // What the system itself says when a folder is opened as a file.
    return ERROR_ACCESS_DENIED;
}

int notFolder()
{
    return ERROR_DIRECTORY;
}

int alreadyExists()
{
    return ERROR_FILE_EXISTS;
}

} // namespace FileErrors
