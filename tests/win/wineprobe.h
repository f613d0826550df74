// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private Wine prefix with its own persistent wineserver, for the whole test run: setting
// one up costs half a minute, each program started in it afterwards a fraction of a second.
// No COM port of the prefix leads anywhere until a test links one to its pseudo-terminal;
// the links Wine makes to the machine's own serial ports are removed at once.
class WineSession
{
public:
    WineSession();
    ~WineSession();

    WineSession(const WineSession &) = delete;
    WineSession &operator=(const WineSession &) = delete;

    // False, with errorString() set, when Wine could not be started.
    bool start(const QString &wine, const QString &wineServer);
    QString errorString() const;
    QProcessEnvironment environment() const;
    QString wine() const;

    // Makes COMn open target (a pseudo-terminal's slave); an empty target removes the port.
    // Never port 1, which Wine ties to the machine's first serial port.
    bool linkComPort(int number, const QString &target);

private:
    bool runToEnd(const QString &program, const QStringList &arguments, int timeoutMs);
    void removeComPorts();

    QTemporaryDir dir;
    QString prefix;
    QString winePath;
    QString wineServerPath;
    QProcessEnvironment env;
    bool serverStarted = false;
    QString error;
};

// The probe program under Wine, one command line at a time, one reply line each.
class WineProbe
{
public:
    WineProbe(const WineSession &session, const QString &probePath);
    ~WineProbe();

    WineProbe(const WineProbe &) = delete;
    WineProbe &operator=(const WineProbe &) = delete;

    // Starts the probe and waits for its greeting.
    bool start();
    QString errorString() const;

    // Sends the fields, tab-separated, and returns the reply's fields; empty when none came.
    QStringList command(const QStringList &fields, int timeoutMs = 30000);
    // The next reply line's fields, for commands that answer with several lines.
    QStringList nextReply(int timeoutMs = 30000);

private:
    const WineSession &session;
    QString probePath;
    QProcess process;
    QByteArray pending;
    QString error;
};
