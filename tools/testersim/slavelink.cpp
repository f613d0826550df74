// SPDX-License-Identifier: GPL-3.0-or-later
#include "slavelink.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

// Keeps the path only; no link is made until pointAt() is called, and an empty path means no link
// at all.
SlaveLink::SlaveLink(const QString &linkPath) : linkPath(linkPath) {}

SlaveLink::~SlaveLink()
{
    remove();
}

QString SlaveLink::path() const
{
    return linkPath;
}

bool SlaveLink::pointAt(const QString &target)
{
    // Without a link path there is nothing to point, so the call succeeds without touching the
    // file system.
    if (linkPath.isEmpty())
        return true;
    const QFileInfo existing(linkPath);
    // An earlier symbolic link, even a dangling one, is replaced; any other file at that path
    // makes the call fail, so a real file is never deleted.
    if (existing.isSymLink()) {
        if (!QFile::remove(linkPath)) {
            error = QCoreApplication::translate("SlaveLink", "Cannot replace the link %1")
                        .arg(linkPath);
            return false;
        }
    } else if (existing.exists()) {
        error =
            QCoreApplication::translate("SlaveLink", "%1 exists and is not a link").arg(linkPath);
        return false;
    }
    if (!QFile::link(target, linkPath)) {
        error = QCoreApplication::translate("SlaveLink", "Cannot create the link %1 to %2")
                    .arg(linkPath, target);
        return false;
    }
    // Remembered so that remove() deletes the link only while it still points at this target.
    pointedAt = target;
    return true;
}

void SlaveLink::remove()
{
    if (pointedAt.isEmpty())
        return;
    // Another simulator may have taken the name over since.
    if (QFileInfo(linkPath).isSymLink() && QFile::symLinkTarget(linkPath) == pointedAt)
        QFile::remove(linkPath);
    // Cleared, so a second call, such as the one from the destructor, does nothing.
    pointedAt.clear();
}

QString SlaveLink::errorString() const
{
    return error;
}
