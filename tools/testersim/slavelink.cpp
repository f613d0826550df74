#include "slavelink.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

SlaveLink::SlaveLink(const QString &linkPath) : m_path(linkPath) {}

SlaveLink::~SlaveLink()
{
    remove();
}

QString SlaveLink::path() const
{
    return m_path;
}

bool SlaveLink::pointAt(const QString &target)
{
    if (m_path.isEmpty())
        return true;
    const QFileInfo existing(m_path);
    if (existing.isSymLink()) {
        if (!QFile::remove(m_path)) {
            m_error =
                QCoreApplication::translate("SlaveLink", "Cannot replace the link %1").arg(m_path);
            return false;
        }
    } else if (existing.exists()) {
        m_error =
            QCoreApplication::translate("SlaveLink", "%1 exists and is not a link").arg(m_path);
        return false;
    }
    if (!QFile::link(target, m_path)) {
        m_error = QCoreApplication::translate("SlaveLink", "Cannot create the link %1 to %2")
                      .arg(m_path, target);
        return false;
    }
    m_target = target;
    return true;
}

void SlaveLink::remove()
{
    if (m_target.isEmpty())
        return;
    // Another simulator may have taken the name over since.
    if (QFileInfo(m_path).isSymLink() && QFile::symLinkTarget(m_path) == m_target)
        QFile::remove(m_path);
    m_target.clear();
}

QString SlaveLink::errorString() const
{
    return m_error;
}
