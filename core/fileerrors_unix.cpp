// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileerrors.h"

#include <cerrno>

namespace FileErrors {

// Returns ENOENT, which Unix gives for a missing file and also for a missing folder above it.
int notFound()
{
    return ENOENT;
}

int isFolder()
{
    return EISDIR;
}

int notFolder()
{
    return ENOTDIR;
}

int alreadyExists()
{
    return EEXIST;
}

} // namespace FileErrors
