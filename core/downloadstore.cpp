// SPDX-License-Identifier: GPL-3.0-or-later
#include "downloadstore.h"

#include "applicationidentity.h"
#include "datafilewriter.h"
#include "fileerrors.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

const char StoreFolder[] = "downloads";

QString portPart(const QString &port)
{
    // /dev/pts/3 becomes pts-3: the folder below /dev is part of the port's name. Windows
    // opens COM10 and above as \\.\COM10, whose name is COM10 on every system.
    const QLatin1String devices("/dev/");
    const QLatin1String windowsDevices("\\\\.\\");
    QString name = port.startsWith(devices)          ? port.mid(devices.size())
                   : port.startsWith(windowsDevices) ? port.mid(windowsDevices.size())
                                                     : QFileInfo(port).fileName();
    for (QChar &c : name) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!plain)
            c = QLatin1Char('-');
    }
    return name.isEmpty() ? QStringLiteral("port") : name;
}

} // namespace

DownloadStore::DownloadStore() : storeFolder(standardFolder()) {}

DownloadStore::DownloadStore(const QString &folder) : storeFolder(folder) {}

QString DownloadStore::standardFolder()
{
    // The window's application data folder, made of its organisation and application names.
    // The command line has names of its own, yet keeps its downloads where the window shows them.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1Char('/') + ApplicationIdentity::OrganizationName + QLatin1Char('/') +
           ApplicationIdentity::ApplicationName + QLatin1Char('/') + QLatin1String(StoreFolder);
}

QString DownloadStore::fileName(const QDateTime &when, const QString &port)
{
    return when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QLatin1Char('_') +
           portPart(port) + QLatin1String(".txt");
}

bool DownloadStore::readFileName(const QString &name, QDateTime *when, QString *port)
{
    if (!name.endsWith(QLatin1String(".txt")))
        return false;
    const QStringList parts = name.chopped(4).split(QLatin1Char('_'));
    if (parts.size() < 3 || parts.size() > 4 || parts.at(2).isEmpty())
        return false;
    bool numbered = true;
    if (parts.size() == 4)
        parts.at(3).toInt(&numbered);
    const QDateTime time = QDateTime::fromString(parts.at(0) + QLatin1Char('_') + parts.at(1),
                                                 QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    if (!numbered || !time.isValid())
        return false;
    *when = time;
    *port = parts.at(2);
    return true;
}

QString DownloadStore::outsideFileName(const QDateTime &when, const QString &port)
{
    return QLatin1String("raduz-lumadex-download_") + fileName(when, port);
}

QString DownloadStore::keep(const QByteArray &data, const QString &port, const QDateTime &when,
                            QString *errorString) const
{
    return keepNamed(storeFolder, fileName(when, port), data, errorString);
}

DownloadStore::Kept DownloadStore::keepSomewhere(const QByteArray &data, const QString &port,
                                                 const QDateTime &when,
                                                 const QStringList &otherFolders) const
{
    Kept kept;
    kept.path = keep(data, port, when, &kept.storeError);
    kept.inStore = !kept.path.isEmpty();
    if (kept.inStore)
        return kept;
    for (const QString &folder : otherFolders) {
        if (folder.isEmpty())
            continue;
        kept.path = keepNamed(folder, outsideFileName(when, port), data, nullptr);
        if (!kept.path.isEmpty())
            break;
    }
    return kept;
}

QString DownloadStore::keepNamed(const QString &folder, const QString &name, const QByteArray &data,
                                 QString *errorString)
{
    if (!DataFileWriter::makeFolder(folder, errorString))
        return QString();
    const QString base = name.chopped(4);
    // Two downloads within a second from the same port get a number, never one name.
    for (int number = 1; number <= 1000; ++number) {
        const QString path = QDir(folder).filePath(
            number == 1 ? name : QStringLiteral("%1_%2.txt").arg(base).arg(number));
        switch (DataFileWriter::write(path, data, DataFileWriter::Existing::Keep, errorString)) {
        case DataFileWriter::Result::Written:
            return path;
        case DataFileWriter::Result::Failed:
        case DataFileWriter::Result::Stopped:
            return QString();
        case DataFileWriter::Result::LeftExisting:
            break;
        }
    }
    if (errorString)
        *errorString = DataFileWriter::systemErrorText(FileErrors::alreadyExists());
    return QString();
}

QStringList DownloadStore::recent(int count) const
{
    QFileInfoList files = QDir(storeFolder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files);
    // By the time of writing, since the names tell the time only to the second; the name, which
    // begins with that time, where the clock's tick was too coarse to tell.
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime aTime = a.lastModified();
        const QDateTime bTime = b.lastModified();
        if (aTime != bTime)
            return aTime > bTime;
        return a.fileName() > b.fileName();
    });
    QStringList paths;
    for (const QFileInfo &file : files.mid(0, count))
        paths << file.filePath();
    return paths;
}
