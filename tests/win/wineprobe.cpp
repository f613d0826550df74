// SPDX-License-Identifier: GPL-3.0-or-later
#include "wineprobe.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

WineSession::WineSession() = default;

// Only a server this session started is stopped. If start() fails before the server step,
// serverStarted stays false and nothing runs here. Members are destroyed after this body, so the
// temporary prefix still exists while the server is told to stop.
WineSession::~WineSession()
{
    if (serverStarted)
        runToEnd(wineServerPath, {QStringLiteral("-k")}, 60000);
}

// The steps run in a fixed order, and each must succeed before the next. The paths and env are set
// before the first runToEnd(), because every process it starts takes env. serverStarted is set
// right after the server step, so the destructor stops that server even when wineboot fails after
// it.
bool WineSession::start(const QString &wine, const QString &wineServer)
{
    winePath = wine;
    wineServerPath = wineServer;
    if (!dir.isValid()) {
        error = QStringLiteral("no temporary folder: ") + dir.errorString();
        return false;
    }
    prefix = dir.filePath(QStringLiteral("prefix"));
    if (!QDir().mkpath(prefix)) {
        error = QStringLiteral("cannot create ") + prefix;
        return false;
    }
    env = QProcessEnvironment::systemEnvironment();
    // Every process started with env works in the private prefix inside the temporary folder,
    // never in the user's own prefix.
    env.insert(QStringLiteral("WINEPREFIX"), prefix);
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // Semicolons: with commas the menu builder stays on and writes menu folders into HOME.
    env.insert(QStringLiteral("WINEDLLOVERRIDES"),
               QStringLiteral("mscoree,mshtml=;winemenubuilder.exe=d"));
    // With both display variables removed, no process in the prefix is given a display to connect
    // to.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));

    // Persistent between the probes, yet gone a minute after the last one even when this test
    // dies before it can stop the server.
    if (!runToEnd(wineServerPath, {QStringLiteral("-p60")}, 60000))
        return false;
    serverStarted = true;
    // Builds the prefix once, so that no probe pays for it or inherits its services.
    if (!runToEnd(winePath, {QStringLiteral("wineboot"), QStringLiteral("--init")}, 300000))
        return false;
    // This runs only after the prefix is built, so the port links made while building it exist and
    // can be removed.
    removeComPorts();
    return true;
}

QString WineSession::errorString() const
{
    return error;
}

QProcessEnvironment WineSession::environment() const
{
    return env;
}

QString WineSession::wine() const
{
    return winePath;
}

// All three standard streams go to the null device, so the child never waits for input and no
// output piles up unread. On failure, error names the whole command, for example "wineserver -p60
// failed with status 1".
bool WineSession::runToEnd(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        error = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) +
                QStringLiteral(" did not finish: ") + process.errorString();
        // After a timeout the process is killed and reaped before returning, so no child outlives
        // this call.
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) +
                QStringLiteral(" failed with status ") + QString::number(process.exitCode());
        return false;
    }
    return true;
}

void WineSession::removeComPorts()
{
    QDir devices(prefix + QStringLiteral("/dosdevices"));
    // QDir::System is needed so that links whose target does not exist are matched too, not only
    // links to existing files.
    const QStringList links =
        devices.entryList({QStringLiteral("com*")}, QDir::System | QDir::AllEntries);
    for (const QString &name : links)
        QFile::remove(devices.filePath(name));
}

bool WineSession::linkComPort(int number, const QString &target)
{
    // Any number up to 1 is refused, including 0 and negatives. For 7, the link made is
    // prefix/dosdevices/com7.
    if (number <= 1)
        return false;
    const QString link = prefix + QStringLiteral("/dosdevices/com") + QString::number(number);
    // exists() follows the link and is false for a dangling symlink, so isSymLink() is checked
    // too. Without it, a stale link would stay and QFile::link() would fail.
    if (QFileInfo(link).isSymLink() || QFileInfo::exists(link))
        QFile::remove(link);
    // An empty target counts as success once the old link is gone, so the port then leads nowhere.
    return target.isEmpty() || QFile::link(target, link);
}

WineProbe::WineProbe(const WineSession &session, const QString &probePath)
    : session(session), probePath(probePath)
{
}

WineProbe::~WineProbe()
{
    if (process.state() == QProcess::NotRunning)
        return;
    // The probe is asked to quit, and its input is closed. It is killed only if it has not ended
    // within 30 s.
    process.write("quit\n");
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
}

bool WineProbe::start()
{
    process.setProcessEnvironment(session.environment());
    // Only stderr is discarded. Stdout carries the reply lines that nextReply() reads.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(session.wine(), {probePath});
    if (!process.waitForStarted(30000)) {
        error = QStringLiteral("the probe did not start: ") + process.errorString();
        return false;
    }
    const QStringList greeting = nextReply(60000);
    // The greeting must be exactly one field, "ready". Any other line, or none, fails the start.
    if (greeting != QStringList{QStringLiteral("ready")}) {
        error = QStringLiteral("the probe did not greet: ") + greeting.join(QLatin1Char(' '));
        return false;
    }
    return true;
}

QString WineProbe::errorString() const
{
    return error;
}

QStringList WineProbe::command(const QStringList &fields, int timeoutMs)
{
    // For example, {"open", "COM7"} is written as "open\tCOM7\n".
    process.write(fields.join(QLatin1Char('\t')).toUtf8() + '\n');
    return nextReply(timeoutMs);
}

// Bytes read past the first newline stay in pending for the next call. An empty list means no line
// came. An empty line instead gives one empty field, because split keeps empty parts.
QStringList WineProbe::nextReply(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qsizetype end = pending.indexOf('\n');
        if (end >= 0) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            return line.split(QLatin1Char('\t'));
        }
        // bytesAvailable() is checked as well, so output written just before the probe ended is
        // still read.
        if (process.state() == QProcess::NotRunning && process.bytesAvailable() == 0)
            return {};
        if (deadline.hasExpired())
            return {};
        // The wait lasts at least 1 ms, so a remaining time of 0 does not make the loop spin
        // without waiting.
        process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        pending += process.readAllStandardOutput();
    }
}
