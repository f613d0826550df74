// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulatorsettings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The simulator's command line, turned into its settings, reply included.
class SimulatorCommandLine
{
    Q_DECLARE_TR_FUNCTIONS(SimulatorCommandLine)

public:
    enum class Outcome { Run, ShowHelp, ShowVersion, Invalid };

    SimulatorCommandLine();

    // Parses the arguments, program name first, and reads the reply's file.
    Outcome parse(const QStringList &arguments);
    SimulatorSettings settings() const;
    // Where the reply came from: the file given, or the built-in sample.
    QString replySource() const;
    QString errorText() const;
    QString helpText() const;

private:
    bool readNumbers();
    bool readReply();

    QCommandLineParser parser;
    QCommandLineOption linkOption;
    QCommandLineOption dataOption;
    QCommandLineOption delayOption;
    QCommandLineOption baudOption;
    QCommandLineOption usbLatencyOption;
    QCommandLineOption pauseAfterOption;
    QCommandLineOption pauseOption;
    QCommandLineOption hangUpAfterOption;
    QCommandLineOption onceOption;
    QCommandLineOption helpOption;
    QCommandLineOption versionOption;
    SimulatorSettings parsedSettings;
    QString replyOrigin;
    QString error;
};
