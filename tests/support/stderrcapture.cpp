// SPDX-License-Identifier: GPL-3.0-or-later
#include "stderrcapture.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

StderrCapture::StderrCapture()
{
    char name[] = "/tmp/lumadex-stderr-XXXXXX";
    // The name is unlinked right after creation, so the file lives only as long as captureFd and
    // later descriptor 2.
    captureFd = ::mkostemp(name, O_CLOEXEC);
    if (captureFd == -1)
        return;
    ::unlink(name);
    // Flushes stdio's buffer first, so text written before the capture reaches the real stream and
    // not the file.
    std::fflush(stderr);
    // The copy gets a descriptor of 3 or more, so it can never take 0, 1 or 2; restore() puts it
    // back on 2.
    savedFd = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    // On any failure both descriptors are closed, leaving isActive() false and text() empty.
    if (savedFd == -1 || ::dup2(captureFd, 2) == -1) {
        if (savedFd != -1)
            ::close(savedFd);
        savedFd = -1;
        ::close(captureFd);
        captureFd = -1;
    }
}

StderrCapture::~StderrCapture()
{
    restore();
    if (captureFd != -1)
        ::close(captureFd);
}

bool StderrCapture::isActive() const
{
    return savedFd != -1;
}

void StderrCapture::restore()
{
    if (savedFd == -1)
        return;
    std::fflush(stderr);
    ::dup2(savedFd, 2);
    ::close(savedFd);
    savedFd = -1;
}

QByteArray StderrCapture::text() const
{
    if (captureFd == -1)
        return QByteArray();
    std::fflush(stderr);
    QByteArray result;
    char buffer[4096];
    off_t offset = 0;
    for (;;) {
        // pread from offset 0 leaves the file offset shared with descriptor 2 untouched, so later
        // writes still append after what is read here.
        const ssize_t n = ::pread(captureFd, buffer, sizeof buffer, offset);
        if (n > 0) {
            result.append(buffer, n);
            offset += n;
            continue;
        }
        if (n == -1 && errno == EINTR)
            continue;
        break;
    }
    return result;
}
