// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemname.h"

namespace SystemName {

namespace {

// A byte b from 0x80 to 0xFF becomes U+DC00 + b, e.g. 0xFF gives U+DCFF. Bytes below 0x80 are
// always valid and never escaped.
constexpr char16_t EscapeBase = 0xDC00;

bool isContinuation(const QByteArray &bytes, qsizetype at, uchar low = 0x80, uchar high = 0xBF)
{
    if (at >= bytes.size())
        return false;
    const uchar byte = uchar(bytes.at(at));
    return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none: no overlong
// forms, no surrogates, nothing above U+10FFFF.
int sequenceLength(const QByteArray &bytes, qsizetype at)
{
    const uchar lead = uchar(bytes.at(at));
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF)
        return isContinuation(bytes, at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After 0xE0 the second byte must be at least 0xA0, which rules out overlong forms; after
        // 0xED it must be at most 0x9F, which keeps out surrogates.
        const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
        const uchar high = lead == 0xED ? 0x9F : 0xBF;
        return isContinuation(bytes, at + 1, low, high) && isContinuation(bytes, at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // Likewise 0xF0 needs at least 0x90 and 0xF4 at most 0x8F, capping the code point at
        // U+10FFFF.
        const uchar low = lead == 0xF0 ? 0x90 : 0x80;
        const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
        return isContinuation(bytes, at + 1, low, high) && isContinuation(bytes, at + 2) &&
                       isContinuation(bytes, at + 3)
                   ? 4
                   : 0;
    }
    return 0;
}

} // namespace

QString fromBytes(const QByteArray &bytes)
{
    QString name;
    qsizetype validFrom = 0;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const int length = sequenceLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        // Example: a\xFFb decodes "a", appends U+DCFF and moves validFrom past the bad byte; the
        // final "b" joins after the loop. A lone 0xC3 at the end is escaped as one byte.
        name += QString::fromUtf8(bytes.constData() + validFrom, at - validFrom);
        name += QChar(char16_t(EscapeBase + uchar(bytes.at(at))));
        validFrom = ++at;
    }
    return name + QString::fromUtf8(bytes.constData() + validFrom, bytes.size() - validFrom);
}

QByteArray toBytes(const QString &name)
{
    QByteArray bytes;
    qsizetype textFrom = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // Each escaped unit becomes its byte again, and the text before it is encoded as UTF-8, so
        // toBytes(fromBytes(b)) gives back b.
        const int byte = escapedByte(name.at(i), i > 0 ? name.at(i - 1) : QChar());
        if (byte < 0)
            continue;
        bytes += QStringView(name).mid(textFrom, i - textFrom).toUtf8();
        bytes += char(byte);
        textFrom = i + 1;
    }
    return bytes + QStringView(name).mid(textFrom).toUtf8();
}

int escapedByte(QChar unit, QChar previous)
{
    const char16_t code = unit.unicode();
    if (code < EscapeBase + 0x80 || code > EscapeBase + 0xFF || previous.isHighSurrogate())
        return -1;
    return code - EscapeBase;
}

} // namespace SystemName
