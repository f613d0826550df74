// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulatorcommandline.h"

#include "sampleresults.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <limits>

// The fastest standard rate a serial port offers; anything above is no serial line.
static constexpr qint64 HighestBaudRate = 4000000;
// Long enough for any test or demonstration, short enough to stay clear of overflows.
// Far more than a tester's memory holds; the whole reply is kept in memory.
static constexpr qint64 MaxReplyBytes = 64LL * 1024 * 1024;
// 24 hours in milliseconds; the upper bound for --delay and --pause.
static constexpr qint64 LongestWaitMs = 24LL * 60 * 60 * 1000;

// A whole decimal number within [lowest, highest]: no sign, no spaces, no unit.
static bool readNumber(const QString &text, qint64 lowest, qint64 highest, qint64 *out)
{
    // Rejects any character other than the ASCII digits: isDigit() also accepts other scripts'
    // digits, which the second test excludes, and a sign, space or unit fails the first.
    for (const QChar c : text) {
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    }
    bool ok = false;
    // Empty text passes the loop but fails here, since toLongLong() reports no number; a string of
    // digits too long for qint64 fails here as well.
    const qint64 value = text.toLongLong(&ok);
    // *out is written only on success, so a rejected value leaves the caller's field as it was.
    if (!ok || value < lowest || value > highest)
        return false;
    *out = value;
    return true;
}

SimulatorCommandLine::SimulatorCommandLine()
    : linkOption(QStringLiteral("link"),
                 tr("Also make a symbolic link to the slave side at <path>, kept pointing at it."),
                 tr("path")),
      dataOption(QStringLiteral("data"),
                 tr("Send the bytes of <file> as the reply (default: the built-in sample of "
                    "stored results)."),
                 tr("file")),
      delayOption(QStringLiteral("delay"),
                  tr("Wait <ms> milliseconds after the data request before sending, as the user "
                     "starting the transfer on the tester (default: 1000)."),
                  tr("ms"), QStringLiteral("1000")),
      baudOption(QStringLiteral("baud"),
                 tr("Pace the reply at <n> baud with 8N1 framing; 0 sends as fast as the line "
                    "takes it (default: 9600)."),
                 tr("n"), QStringLiteral("9600")),
      usbLatencyOption(
          QStringLiteral("usb-latency"),
          tr("Deliver the reply as a USB-to-serial adapter does: in packets of up to 62 "
             "bytes, each when it is full or at the next tick of a latency timer of "
             "<ms> milliseconds (16 is usual); 0 delivers every byte as it comes off "
             "the line (default: 0)."),
          tr("ms"), QStringLiteral("0")),
      pauseAfterOption(QStringLiteral("pause-after"),
                       tr("Fall silent after <bytes> bytes of the reply (with --pause)."),
                       tr("bytes")),
      pauseOption(QStringLiteral("pause"),
                  tr("How long the silence of --pause-after lasts, in milliseconds."), tr("ms")),
      hangUpAfterOption(QStringLiteral("hangup-after"),
                        tr("Drop the line after <bytes> bytes of the reply, as an unplugged "
                           "adapter does; a new line is offered afterwards."),
                        tr("bytes")),
      onceOption(QStringLiteral("once"), tr("Exit after the first reply.")),
      helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}, tr("Show this help.")),
      versionOption(QStringLiteral("version"), tr("Show the version."))
{
    // The description and options set here are what helpText() prints for --help.
    parser.setApplicationDescription(
        tr("Plays the photovoltaic tester on a pseudo-terminal. Prints the path of the line's "
           "slave side; open it with the program, which sends \"SYST:REM\" and "
           "\"MEM:DATA? ALL\"; the reply follows. Reports on standard error. Runs until "
           "interrupted."));
    parser.addOptions({linkOption, dataOption, delayOption, baudOption, usbLatencyOption,
                       pauseAfterOption, pauseOption, hangUpAfterOption, onceOption, helpOption,
                       versionOption});
}

SimulatorCommandLine::Outcome SimulatorCommandLine::parse(const QStringList &arguments)
{
    // Unknown options or options missing their value fail here, with the parser's own message.
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return Outcome::Invalid;
    }
    // Help and version are checked before the numbers and the reply, so "--help --baud x" still
    // shows help and reads no file.
    if (parser.isSet(helpOption))
        return Outcome::ShowHelp;
    if (parser.isSet(versionOption))
        return Outcome::ShowVersion;
    // Any positional argument is refused; only the first one is named in the message.
    if (!parser.positionalArguments().isEmpty()) {
        error = tr("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return Outcome::Invalid;
    }
    // Numbers are checked first, so a wrong number is reported without reading the reply file;
    // link and once are stored only when both steps succeed.
    if (!readNumbers() || !readReply())
        return Outcome::Invalid;
    parsedSettings.linkPath = parser.value(linkOption);
    parsedSettings.once = parser.isSet(onceOption);
    return Outcome::Run;
}

bool SimulatorCommandLine::readNumbers()
{
    qint64 delay = 0;
    // --delay always has a value through its default of 1000, so an explicit empty or non-numeric
    // value is the only way to fail here.
    if (!readNumber(parser.value(delayOption), 0, LongestWaitMs, &delay)) {
        error = tr("--delay needs a number of milliseconds");
        return false;
    }
    parsedSettings.delay = std::chrono::milliseconds(delay);

    qint64 baud = 0;
    // 0 means unpaced; otherwise the rate must be at least 50 and at most HighestBaudRate, so
    // "--baud 30" and "--baud 5000000" are both refused.
    if (!readNumber(parser.value(baudOption), 0, HighestBaudRate, &baud) ||
        (baud > 0 && baud < 50)) {
        error = tr("--baud needs 0 or a rate from 50 to %1").arg(HighestBaudRate);
        return false;
    }
    parsedSettings.baudRate = int(baud);

    qint64 usbLatency = 0;
    // An adapter's latency timer runs from 1 to 255 ms.
    if (!readNumber(parser.value(usbLatencyOption), 0, 255, &usbLatency)) {
        error = tr("--usb-latency needs 0 or a number of milliseconds up to 255");
        return false;
    }
    parsedSettings.usbLatency = std::chrono::milliseconds(usbLatency);

    // Each of the two options alone is an error; pauseAfter and pause are set only when both are
    // given.
    if (parser.isSet(pauseAfterOption) != parser.isSet(pauseOption)) {
        error = tr("--pause-after and --pause go together");
        return false;
    }
    if (parser.isSet(pauseAfterOption)) {
        qint64 pause = 0;
        // At least 1 byte and at most half of qint64's range; the value goes straight into the
        // settings when valid.
        if (!readNumber(parser.value(pauseAfterOption), 1, std::numeric_limits<qint64>::max() / 2,
                        &parsedSettings.pauseAfter)) {
            error = tr("--pause-after needs a number of bytes from 1 on");
            return false;
        }
        if (!readNumber(parser.value(pauseOption), 0, LongestWaitMs, &pause)) {
            error = tr("--pause needs a number of milliseconds");
            return false;
        }
        parsedSettings.pause = std::chrono::milliseconds(pause);
    }

    // 0 is accepted here, unlike --pause-after; without the option, hangUpAfter keeps its default
    // from SimulatorSettings.
    if (parser.isSet(hangUpAfterOption) &&
        !readNumber(parser.value(hangUpAfterOption), 0, std::numeric_limits<qint64>::max() / 2,
                    &parsedSettings.hangUpAfter)) {
        error = tr("--hangup-after needs a number of bytes");
        return false;
    }
    return true;
}

bool SimulatorCommandLine::readReply()
{
    // Without --data the built-in sample's resource path stands in as a file name, and goes
    // through the same checks and reads as a given file.
    replyOrigin =
        parser.isSet(dataOption) ? parser.value(dataOption) : SampleResults::resourcePath();
    // A device or a FIFO (/dev/zero, say) has no end to read to.
    const QFileInfo info(replyOrigin);
    // A path that does not exist passes this test and fails at open() below with the file's own
    // error message.
    if (info.exists() && !info.isFile()) {
        error = tr("Cannot use %1: the reply must come from a regular file.").arg(replyOrigin);
        return false;
    }
    QFile file(replyOrigin);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("Cannot read %1: %2").arg(replyOrigin, file.errorString());
        return false;
    }
    // Read one byte beyond the limit, so that a file growing meanwhile is refused as well.
    parsedSettings.reply = file.read(MaxReplyBytes + 1);
    if (parsedSettings.reply.size() > MaxReplyBytes) {
        // The oversized data is dropped at once, so a refused reply does not stay in memory in the
        // settings.
        parsedSettings.reply.clear();
        error = tr("Cannot use %1: a reply of more than %2 MiB is more than a tester holds.")
                    .arg(replyOrigin)
                    .arg(MaxReplyBytes / (1024 * 1024));
        return false;
    }
    // A read error can still leave part of the file in reply, so the error is checked after the
    // size.
    if (file.error() != QFileDevice::NoError) {
        error = tr("Cannot read %1: %2").arg(replyOrigin, file.errorString());
        return false;
    }
    return true;
}

SimulatorSettings SimulatorCommandLine::settings() const
{
    // Meaningful only after parse() returned Run; before that the fields hold their defaults or
    // partly read values.
    return parsedSettings;
}

QString SimulatorCommandLine::replySource() const
{
    // The --data path, or the sample's resource path, as set by readReply().
    return replyOrigin;
}

QString SimulatorCommandLine::errorText() const
{
    // Set by parse() on Invalid; empty otherwise.
    return error;
}

QString SimulatorCommandLine::helpText() const
{
    // The parser's text for the options and description given in the constructor.
    return parser.helpText();
}
