#include "datafilewriter.h"

#include <QSaveFile>

namespace DataFileWriter {

bool write(const QString &path, const QByteArray &data, QString *errorString)
{
    QSaveFile file(path);
    // Writing in place would leave a half-written file behind on a full disk.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }

    // QSaveFile buffers: a short write may only show when flushing, and commit() has been
    // seen to succeed after one. So the write and the flush are checked before committing.
    const bool written = file.write(data) == data.size() && file.flush();
    if (!written) {
        if (errorString)
            *errorString = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    return true;
}

} // namespace DataFileWriter
