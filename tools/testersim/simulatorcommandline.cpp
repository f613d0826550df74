#include "simulatorcommandline.h"

#include "sampleresults.h"

#include <QFile>

#include <chrono>
#include <limits>

// The fastest standard rate a serial port offers; anything above is no serial line.
static constexpr qint64 HighestBaudRate = 4000000;
// Long enough for any test or demonstration, short enough to stay clear of overflows.
static constexpr qint64 LongestWaitMs = 24LL * 60 * 60 * 1000;

// A whole decimal number within [lowest, highest]: no sign, no spaces, no unit.
static bool readNumber(const QString &text, qint64 lowest, qint64 highest, qint64 *out)
{
    for (const QChar c : text) {
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < lowest || value > highest)
        return false;
    *out = value;
    return true;
}

SimulatorCommandLine::SimulatorCommandLine()
    : m_link(QStringLiteral("link"),
             tr("Also make a symbolic link to the slave side at <path>, kept pointing at it."),
             tr("path")),
      m_data(QStringLiteral("data"),
             tr("Send the bytes of <file> as the reply (default: the built-in sample of "
                "stored results)."),
             tr("file")),
      m_delay(QStringLiteral("delay"),
              tr("Wait <ms> milliseconds after the data request before sending, as the user "
                 "starting the transfer on the tester (default: 1000)."),
              tr("ms"), QStringLiteral("1000")),
      m_baud(QStringLiteral("baud"),
             tr("Pace the reply at <n> baud with 8N1 framing; 0 sends as fast as the line "
                "takes it (default: 9600)."),
             tr("n"), QStringLiteral("9600")),
      m_usbLatency(QStringLiteral("usb-latency"),
                   tr("Deliver the reply as a USB-to-serial adapter does: in packets of up to 62 "
                      "bytes, each when it is full or at the next tick of a latency timer of "
                      "<ms> milliseconds (16 is usual); 0 delivers every byte as it comes off "
                      "the line (default: 0)."),
                   tr("ms"), QStringLiteral("0")),
      m_pauseAfter(QStringLiteral("pause-after"),
                   tr("Fall silent after <bytes> bytes of the reply (with --pause)."),
                   tr("bytes")),
      m_pause(QStringLiteral("pause"),
              tr("How long the silence of --pause-after lasts, in milliseconds."), tr("ms")),
      m_hangUpAfter(QStringLiteral("hangup-after"),
                    tr("Drop the line after <bytes> bytes of the reply, as an unplugged "
                       "adapter does; a new line is offered afterwards."),
                    tr("bytes")),
      m_once(QStringLiteral("once"), tr("Exit after the first reply.")),
      m_help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, tr("Show this help.")),
      m_version(QStringLiteral("version"), tr("Show the version."))
{
    m_parser.setApplicationDescription(
        tr("Plays the photovoltaic tester on a pseudo-terminal. Prints the path of the line's "
           "slave side; open it with the program, which sends \"SYST:REM\" and "
           "\"MEM:DATA? ALL\"; the reply follows. Reports on standard error. Runs until "
           "interrupted."));
    m_parser.addOptions({m_link, m_data, m_delay, m_baud, m_usbLatency, m_pauseAfter, m_pause, m_hangUpAfter,
                         m_once, m_help, m_version});
}

SimulatorCommandLine::Outcome SimulatorCommandLine::parse(const QStringList &arguments)
{
    if (!m_parser.parse(arguments)) {
        m_error = m_parser.errorText();
        return Outcome::Invalid;
    }
    if (m_parser.isSet(m_help))
        return Outcome::ShowHelp;
    if (m_parser.isSet(m_version))
        return Outcome::ShowVersion;
    if (!m_parser.positionalArguments().isEmpty()) {
        m_error = tr("Unexpected argument: %1").arg(m_parser.positionalArguments().first());
        return Outcome::Invalid;
    }
    if (!readNumbers() || !readReply())
        return Outcome::Invalid;
    m_settings.linkPath = m_parser.value(m_link);
    m_settings.once = m_parser.isSet(m_once);
    return Outcome::Run;
}

bool SimulatorCommandLine::readNumbers()
{
    qint64 delay = 0;
    if (!readNumber(m_parser.value(m_delay), 0, LongestWaitMs, &delay)) {
        m_error = tr("--delay needs a number of milliseconds");
        return false;
    }
    m_settings.delay = std::chrono::milliseconds(delay);

    qint64 baud = 0;
    if (!readNumber(m_parser.value(m_baud), 0, HighestBaudRate, &baud) ||
        (baud > 0 && baud < 50)) {
        m_error = tr("--baud needs 0 or a rate from 50 to %1").arg(HighestBaudRate);
        return false;
    }
    m_settings.baudRate = int(baud);

    qint64 usbLatency = 0;
    // An adapter's latency timer runs from 1 to 255 ms.
    if (!readNumber(m_parser.value(m_usbLatency), 0, 255, &usbLatency)) {
        m_error = tr("--usb-latency needs 0 or a number of milliseconds up to 255");
        return false;
    }
    m_settings.usbLatency = std::chrono::milliseconds(usbLatency);

    if (m_parser.isSet(m_pauseAfter) != m_parser.isSet(m_pause)) {
        m_error = tr("--pause-after and --pause go together");
        return false;
    }
    if (m_parser.isSet(m_pauseAfter)) {
        qint64 pause = 0;
        if (!readNumber(m_parser.value(m_pauseAfter), 1, std::numeric_limits<qint64>::max() / 2,
                        &m_settings.pauseAfter)) {
            m_error = tr("--pause-after needs a number of bytes from 1 on");
            return false;
        }
        if (!readNumber(m_parser.value(m_pause), 0, LongestWaitMs, &pause)) {
            m_error = tr("--pause needs a number of milliseconds");
            return false;
        }
        m_settings.pause = std::chrono::milliseconds(pause);
    }

    if (m_parser.isSet(m_hangUpAfter) &&
        !readNumber(m_parser.value(m_hangUpAfter), 0, std::numeric_limits<qint64>::max() / 2,
                    &m_settings.hangUpAfter)) {
        m_error = tr("--hangup-after needs a number of bytes");
        return false;
    }
    return true;
}

bool SimulatorCommandLine::readReply()
{
    m_replySource =
        m_parser.isSet(m_data) ? m_parser.value(m_data) : SampleResults::resourcePath();
    QFile file(m_replySource);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = tr("Cannot read %1: %2").arg(m_replySource, file.errorString());
        return false;
    }
    m_settings.reply = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_error = tr("Cannot read %1: %2").arg(m_replySource, file.errorString());
        return false;
    }
    return true;
}

SimulatorSettings SimulatorCommandLine::settings() const
{
    return m_settings;
}

QString SimulatorCommandLine::replySource() const
{
    return m_replySource;
}

QString SimulatorCommandLine::errorText() const
{
    return m_error;
}

QString SimulatorCommandLine::helpText() const
{
    return m_parser.helpText();
}
