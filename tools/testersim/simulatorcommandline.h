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

    QCommandLineParser m_parser;
    QCommandLineOption m_link;
    QCommandLineOption m_data;
    QCommandLineOption m_delay;
    QCommandLineOption m_baud;
    QCommandLineOption m_usbLatency;
    QCommandLineOption m_pauseAfter;
    QCommandLineOption m_pause;
    QCommandLineOption m_hangUpAfter;
    QCommandLineOption m_once;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    SimulatorSettings m_settings;
    QString m_replySource;
    QString m_error;
};
