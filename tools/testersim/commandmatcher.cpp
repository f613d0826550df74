// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandmatcher.h"

#include <algorithm>

QByteArray CommandMatcher::remoteModeCommand()
{
    return QByteArrayLiteral("SYST:REM\r\n");
}

QByteArray CommandMatcher::dataRequestCommand()
{
    return QByteArrayLiteral("MEM:DATA? ALL\r\n");
}

// Length of the longest end of `bytes` with which `command` begins, short of the whole command.
static qsizetype partialCommandAtEnd(const QByteArray &bytes, const QByteArray &command)
{
    // The limit is one byte short of the command, because whole commands were already taken out by
    // feed(). For example, a tail "SYST:" returns 5 for the remote command.
    const qsizetype longest = std::min(bytes.size(), command.size() - 1);
    for (qsizetype length = longest; length > 0; --length) {
        if (bytes.endsWith(command.left(length)))
            return length;
    }
    return 0;
}

QList<CommandMatcher::Item> CommandMatcher::feed(const QByteArray &bytes)
{
    static const QByteArray remote = remoteModeCommand();
    static const QByteArray request = dataRequestCommand();

    pending.append(bytes);
    QList<Item> items;
    for (;;) {
        const qsizetype remoteAt = pending.indexOf(remote);
        const qsizetype requestAt = pending.indexOf(request);
        if (remoteAt < 0 && requestAt < 0)
            break;
        // Whichever command begins earlier in pending is taken first. For "xxSYST:REM\r\n", the
        // result is Unexpected "xx", then RemoteMode.
        const bool remoteFirst = requestAt < 0 || (remoteAt >= 0 && remoteAt < requestAt);
        const qsizetype at = remoteFirst ? remoteAt : requestAt;
        const QByteArray &command = remoteFirst ? remote : request;
        if (at > 0)
            items.append({Kind::Unexpected, pending.left(at)});
        items.append({remoteFirst ? Kind::RemoteMode : Kind::DataRequest, command});
        pending.remove(0, at + command.size());
    }

    // Only the longest tail that could still begin either command is kept. Every byte before it is
    // reported now as unexpected, so nothing that cannot become a command waits for more input.
    const qsizetype kept =
        std::max(partialCommandAtEnd(pending, remote), partialCommandAtEnd(pending, request));
    if (pending.size() > kept) {
        items.append({Kind::Unexpected, pending.left(pending.size() - kept)});
        pending.remove(0, pending.size() - kept);
    }
    return items;
}

QByteArray CommandMatcher::flush()
{
    QByteArray held;
    // Swapping leaves pending empty, so a later feed() starts fresh and isHoldingBack() turns
    // false.
    held.swap(pending);
    return held;
}

bool CommandMatcher::isHoldingBack() const
{
    return !pending.isEmpty();
}
