// SPDX-License-Identifier: GPL-3.0-or-later
#include "consolereport.h"
#include "simulatorcommandline.h"
#include "stopsignalwatcher.h"
#include "testersimulator.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {
// Supplies tr() for main() under the "TesterSimulator" translation context, which needs no
// QObject.
struct MainText
{
    Q_DECLARE_TR_FUNCTIONS(TesterSimulator)
};
} // namespace

// Exit statuses: 0 after a normal end, 1 when the line failed, 2 for a wrong command line.
int main(int argc, char *argv[])
{
    // The application object must exist before arguments() is read and before any signal watcher
    // or event loop is used.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("raduz-lumadex-tester-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMADEX_VERSION));

    SimulatorCommandLine commandLine;
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Help, version and errors end the program here, before any line is opened; a wrong command
    // line exits with 2.
    switch (commandLine.parse(QCoreApplication::arguments())) {
    case SimulatorCommandLine::Outcome::ShowHelp:
        out << commandLine.helpText();
        return 0;
    case SimulatorCommandLine::Outcome::ShowVersion:
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
            << '\n';
        return 0;
    case SimulatorCommandLine::Outcome::Invalid:
        err << QCoreApplication::applicationName() << ": " << commandLine.errorText() << '\n'
            << MainText::tr("Try --help.") << '\n';
        return 2;
    case SimulatorCommandLine::Outcome::Run:
        break;
    }

    // The simulator takes a copy of the parsed settings; nothing on the command line is consulted
    // after this point except the reply's source for the note below.
    TesterSimulator simulator(commandLine.settings());
    ConsoleReport report;
    // All reporting connections are made before openLine() and start(), so signals emitted from
    // then on reach the console report.
    QObject::connect(&simulator, &TesterSimulator::lineOpened, &report, &ConsoleReport::lineOpened);
    QObject::connect(&simulator, &TesterSimulator::lineInUse, &report, &ConsoleReport::lineInUse);
    QObject::connect(&simulator, &TesterSimulator::commandReceived, &report,
                     &ConsoleReport::commandReceived);
    QObject::connect(&simulator, &TesterSimulator::unexpectedInput, &report,
                     &ConsoleReport::unexpectedInput);
    QObject::connect(&simulator, &TesterSimulator::requestIgnored, &report,
                     &ConsoleReport::requestIgnored);
    QObject::connect(&simulator, &TesterSimulator::lineChecked, &report,
                     &ConsoleReport::lineChecked);
    QObject::connect(&simulator, &TesterSimulator::transferStarted, &report,
                     &ConsoleReport::transferStarted);
    QObject::connect(&simulator, &TesterSimulator::transferFinished, &report,
                     &ConsoleReport::transferFinished);
    QObject::connect(&simulator, &TesterSimulator::failed, &report, &ConsoleReport::failed);
    // finished() ends the event loop; the simulator's thread is then joined by wait() below.
    QObject::connect(&simulator, &TesterSimulator::finished, &app, &QCoreApplication::quit);

    // An interrupt or termination request ends the simulator like after --once: its thread
    // stopped, its link removed.
    StopSignalWatcher stopSignals(StopSignalWatcher::Interrupt | StopSignalWatcher::Terminate,
                                  StopSignalWatcher::Repeat::Reported);
    // The watcher is installed before the line is opened, so a failure here exits with 1 without
    // ever offering a line; the message goes straight to the report's failed() slot.
    if (!stopSignals.install()) {
        report.failed(stopSignals.errorString());
        return 1;
    }
    // A stop request reaches the simulator through its stop() slot, which leads to finished() and
    // so to quit().
    QObject::connect(&stopSignals, &StopSignalWatcher::stopRequested, &simulator,
                     &TesterSimulator::stop);

    // Without a line there is nothing to run; errorString() explains why to standard error and the
    // status is 1.
    if (!simulator.openLine()) {
        report.failed(simulator.errorString());
        return 1;
    }
    // The note goes to standard error with the reply's byte count and its file or resource path.
    report.note(MainText::tr("reply: %1 bytes from %2")
                    .arg(commandLine.settings().reply.size())
                    .arg(commandLine.replySource()));
    simulator.start();
    app.exec();
    // exec() returns once finished() has fired; wait() then lets the simulator's thread end before
    // its error is read.
    simulator.wait();
    // An empty error string means a normal end and status 0; any recorded error, including a line
    // failure during the run, gives 1.
    return simulator.errorString().isEmpty() ? 0 : 1;
}
