// SPDX-License-Identifier: GPL-3.0-or-later
#include "console.h"

#include "datafilewriter.h"
#include "descriptorwrite.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Console {

void reserveClosedStandardStreams()
{
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open() returns the lowest free number, which is fd itself: the lower ones are open.
        // Opened for reading only, so that a write to it fails with EBADF, as on a closed one.
        const int placeholder = ::open("/dev/null", O_RDONLY);
        if (placeholder != -1 && placeholder != fd)
            ::close(placeholder);
    }
}

bool canWriteStandardOutput(QString *errorString)
{
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    int error = 0;
    if (flags == -1)
        error = errno;
    else if ((flags & O_ACCMODE) == O_RDONLY)
        error = EBADF;
    if (error == 0)
        return true;
    if (errorString)
        *errorString = DataFileWriter::systemErrorText(error);
    return false;
}

bool isStandardErrorTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

bool ignoreBrokenPipe()
{
    return ::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
}

DataFileWriter::Result writeStandardOutput(const QByteArray &data, QString *errorString)
{
    int error = 0;
    if (writeAllToDescriptor(STDOUT_FILENO, data.constData(), data.size(), &error))
        return DataFileWriter::Result::Written;
    if (errorString)
        *errorString = DataFileWriter::systemErrorText(error);
    return error == EINTR ? DataFileWriter::Result::Stopped : DataFileWriter::Result::Failed;
}

void writeStandardOutputText(const QString &text)
{
    writeStandardOutput(text.toLocal8Bit(), nullptr);
}

void writeStandardError(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    int error = 0;
    // Nobody is left to tell when standard error itself fails; the exit status still speaks.
    writeAllToDescriptor(STDERR_FILENO, bytes.constData(), bytes.size(), &error);
}

} // namespace Console
