// SPDX-License-Identifier: GPL-3.0-or-later
// raduz-lumadex-cli: the tester download without a window, for scripts and headless machines.
#include "autoport.h"
#include "console.h"
#include "downloadcommand.h"
#include "downloadstore.h"
#include "exitstatus.h"
#include "portlisting.h"
#include "portnaming.h"
#include "reportcommand.h"
#include "serialdiagnostics.h"
#include "stopsignalwatcher.h"
#include "summarycommand.h"
#include "systemhelp.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTranslator>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Used in two steps: parse() reads the arguments and fills command together with either files or
// report, and run() acts on what parse() left there. run() therefore only makes sense after
// parse() has returned -1.
struct CommandLine
{
    // CommandLine is not a QObject, so this macro gives it the tr() that every message and help
    // text below goes through, with CommandLine as the translation context.
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    CommandLine();
    // The exit status when the program ends here (help, version, usage error), else -1.
    int parse(const QStringList &arguments);
    int run();

private:
    // Writes the message and then the full help to standard error, and returns
    // ExitStatus::UsageError (2), so every caller can return its result directly.
    int usageError(const QString &message) const;
    // Leaves options.firstByteLimitMs at its default of -1 (wait for ever) when --wait is absent,
    // and returns false only for a value it refuses.
    bool readWait(DownloadCommand::Options &options) const;
    int list() const;
    int download(DownloadCommand::Options options) const;
    int chooseAdapter(DownloadCommand::Options &options, StopSignalWatcher &watcher) const;
    // A usage error when one of options is set for the command, else -1.
    int refuseOptions(const QList<QCommandLineOption> &options) const;
    int parseReport(const QStringList &positional);

    QCommandLineParser parser;
    QCommandLineOption portOption;
    QCommandLineOption outputOption;
    QCommandLineOption germanOption;
    QCommandLineOption waitOption;
    QCommandLineOption noKeepOption;
    QCommandLineOption verboseOption;
    QCommandLineOption pdfOption;
    QCommandLineOption xlsxOption;
    QCommandLineOption detailsOption;
    QCommandLineOption languageOption;
    // Filled only by parseReport(); the other commands never read it.
    ReportCommand::Options report;
    // The first positional argument, which names the command that run() dispatches on.
    QString command;
    // The FILE arguments of 'summary'; 'report' keeps its own in report.files.
    QStringList files;
};

// Every message begins with the program name, e.g. "raduz-lumadex-cli: No command given.", so it
// can be told apart from other output on standard error.
void printError(const QString &message)
{
    Console::writeStandardError(QCoreApplication::applicationName() + QLatin1String(": ") +
                                message + QLatin1Char('\n'));
}

// Each option's last name is the one refuseOptions() quotes: "port" for {"p", "port"}, and
// "no-keep" for the options that have only one name.
CommandLine::CommandLine()
    : portOption({QStringLiteral("p"), QStringLiteral("port")}, SystemHelp::portOption(),
                 tr("PORT")),
      outputOption({QStringLiteral("o"), QStringLiteral("output")},
                   tr("Write the data to FILE, replacing it only once the download is "
                      "complete. Without it, or with -, the data goes to standard output."),
                   tr("FILE")),
      germanOption({QStringLiteral("g"), QStringLiteral("german")},
                   tr("Convert to the German convention: commas become semicolons, then full "
                      "stops become commas.")),
      waitOption({QStringLiteral("w"), QStringLiteral("wait")},
                 tr("Give up when no data has arrived after SECONDS (default: wait for ever)."),
                 tr("SECONDS")),
      noKeepOption(QStringLiteral("no-keep"),
                   tr("Do not keep a copy of the download in the store of kept downloads.")),
      verboseOption(QStringLiteral("verbose"),
                    tr("Also show the serial layer's own diagnostic lines on standard error: "
                       "each open and close of the port, and the system's error code of a "
                       "failure.")),
      pdfOption(QStringLiteral("pdf"),
                tr("report: write the test report as a PDF to FILE, replacing it only once it "
                   "is complete."),
                tr("FILE")),
      xlsxOption(QStringLiteral("xlsx"),
                 tr("report: write the records as an Excel workbook to FILE, replacing it only "
                    "once it is complete."),
                 tr("FILE")),
      detailsOption(QStringLiteral("details"),
                    tr("report: the job's details, from FILE (see the keys above)."), tr("FILE")),
      languageOption(QStringLiteral("language"),
                     tr("report: the report's language, en (the default) or de; German numbers "
                        "have a decimal comma."),
                     tr("LANGUAGE"))
{
    // %1 is the folder of kept downloads in the platform's native separators, and %2 is the text
    // for the stop requests, so the help shows both as they apply on this system.
    parser.setApplicationDescription(
        tr("Downloads the stored results of a photovoltaic installation tester.\n\n"
           "Commands:\n"
           "  list       One line per serial port: name, device path, friendly name,\n"
           "             VID:PID and stable path, separated by tabs; an unknown field is\n"
           "             empty, control characters in a field are escaped (\\t, \\n, \\xHH),\n"
           "             and so are bytes of a name that are not UTF-8 (\\xHH).\n"
           "  download   Sends the tester its two commands and writes the reply, which\n"
           "             ends at the first silence after data, unchanged.\n"
           "  summary    For each FILE the summary of its table of records, then each\n"
           "             failed record as its line stands in the file.\n"
           "  report     The commissioning test report of the records of every FILE: a\n"
           "             PDF (--pdf), an Excel workbook (--xlsx), or both, and a summary\n"
           "             line per installation on standard error. Beside the tester's\n"
           "             verdict it checks the insulation resistance against the minimum\n"
           "             for its test voltage, the open-circuit voltage per module against\n"
           "             the installation's median, the polarity, and missing values.\n"
           "             The details file (--details) has one key = value per line:\n"
           "               client, site, installer, inspector, instrument, serial,\n"
           "               remarks (\\n starts a new line), date (YYYY-MM-DD, default\n"
           "               today), voc-tolerance (percent, default 5),\n"
           "               insulation-minimum (MOhm, default by test voltage).\n\n"
           "Every download is also kept, unchanged, in the store of kept downloads:\n"
           "  %1\n"
           "An incomplete download never replaces an existing FILE.\n\n"
           "Exit status: 0 saved, 1 port not opened, 2 usage error (a details file\n"
           "that is not one included), 3 no data within --wait, 4 output not written\n"
           "or a FILE not read, 5 connection lost, 130 interrupted (%2), also while the\n"
           "output waits for a reader.")
            .arg(QDir::toNativeSeparators(DownloadStore::standardFolder()),
                 SystemHelp::stopRequests()));
    parser.addPositionalArgument(QStringLiteral("command"), tr("list, download, summary or report"),
                                 tr("list | download --port PORT [--output FILE] [--german] "
                                    "[--wait SECONDS] [--no-keep] [--verbose] | summary FILE... | "
                                    "report FILE... [--pdf OUT.pdf] [--xlsx OUT.xlsx] [--details "
                                    "FILE.ini] [--language de|en]"));
    // Every command shares one parser, so any option parses without error after any command;
    // parse() then refuses the options that do not belong to the chosen command.
    parser.addOptions({portOption, outputOption, germanOption, waitOption, noKeepOption,
                       verboseOption, pdfOption, xlsxOption, detailsOption, languageOption});
    // Help and version are registered so that the parser knows them, but parse() answers them
    // itself rather than letting the parser do so.
    parser.addHelpOption();
    parser.addVersionOption();
}

int CommandLine::parse(const QStringList &arguments)
{
    // parse() reports an unknown option or a missing value as text, without ending the program, so
    // the error goes through usageError() and the exit status is 2.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    // Written here rather than by the parser, which on Windows shows them in a message box
    // whenever the program has no console window and was handed no standard streams: a script
    // started without a console would wait on it unseen. The program has no options of the
    // toolkit's to add to the full help.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        // Help goes to standard output and counts as success, unlike the help that usageError()
        // appends to standard error.
        Console::writeStandardOutputText(parser.helpText());
        return ExitStatus::Saved;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        Console::writeStandardOutputText(QCoreApplication::applicationName() + QLatin1Char(' ') +
                                         QCoreApplication::applicationVersion() +
                                         QLatin1Char('\n'));
        return ExitStatus::Saved;
    }

    // Nothing on the command line but options is a usage error, even when those options are valid.
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(tr("No command given."));
    command = positional.first();

    // These options belong only to 'report'; 'download' refuses them.
    const QList<QCommandLineOption> reportOptions = {pdfOption, xlsxOption, detailsOption,
                                                     languageOption};
    // 'report' and 'summary' are checked before the count of positional arguments, because these
    // two are the only commands that take FILE arguments after the command.
    if (command == QLatin1String("report"))
        return parseReport(positional);
    if (command == QLatin1String("summary")) {
        // Options are refused before the files are looked at, so "summary --port X" with no FILE
        // reports the option rather than the missing FILE.
        const int refused =
            refuseOptions({portOption, outputOption, germanOption, waitOption, verboseOption,
                           pdfOption, xlsxOption, detailsOption, languageOption});
        if (refused >= 0)
            return refused;
        files = positional.mid(1);
        if (files.isEmpty())
            return usageError(tr("'summary' needs at least one FILE."));
        return -1;
    }
    // 'list' and 'download' take no further argument: "download extra" ends with "Unexpected
    // argument 'extra'."
    if (positional.size() > 1)
        return usageError(tr("Unexpected argument '%1'.").arg(positional.at(1)));

    if (command == QLatin1String("list")) {
        // 'list' takes no option at all, so this returns -1 (go on to run) only when none is set.
        return refuseOptions({portOption, outputOption, germanOption, waitOption, noKeepOption,
                              verboseOption, pdfOption, xlsxOption, detailsOption, languageOption});
    }
    if (command == QLatin1String("download")) {
        const int refused = refuseOptions(reportOptions);
        if (refused >= 0)
            return refused;
        // The value is only checked for being present here; "auto" is handled in download(), and
        // any other value goes to the port as given.
        if (parser.value(portOption).isEmpty())
            return usageError(tr("'download' needs --port PORT."));
        return -1;
    }
    // Reached for any command that is none of the four, e.g. "Unknown command 'upload'."
    return usageError(tr("Unknown command '%1'.").arg(command));
}

// Stops at the first set option in the order of the list. For 'summary' with both --port and
// --wait, only "'summary' takes no option --port." is shown.
int CommandLine::refuseOptions(const QList<QCommandLineOption> &options) const
{
    for (const QCommandLineOption &option : options) {
        if (parser.isSet(option))
            return usageError(tr("'%1' takes no option --%2.").arg(command, option.names().last()));
    }
    return -1;
}

// The checks run in this order: foreign options, at least one FILE, at least one output, a known
// language, and then no two paths naming the same file. The first to fail gives the usage error.
int CommandLine::parseReport(const QStringList &positional)
{
    const int refused = refuseOptions(
        {portOption, outputOption, germanOption, waitOption, noKeepOption, verboseOption});
    if (refused >= 0)
        return refused;
    report.files = positional.mid(1);
    if (report.files.isEmpty())
        return usageError(tr("'report' needs at least one FILE."));
    // value() returns an empty string for an option that is not set, so an empty pdf or xlsx means
    // that output is not wanted.
    report.pdf = parser.value(pdfOption);
    report.xlsx = parser.value(xlsxOption);
    report.details = parser.value(detailsOption);
    if (report.pdf.isEmpty() && report.xlsx.isEmpty())
        return usageError(tr("'report' needs --pdf FILE, --xlsx FILE or both."));
    // Without --language, report.language keeps the default of ReportCommand::Options.
    if (parser.isSet(languageOption)) {
        report.language = parser.value(languageOption);
        if (!ReportCommand::languages().contains(report.language))
            return usageError(tr("--language takes en or de, not '%1'.").arg(report.language));
    }

    // An output must never overwrite an input or the other output.
    const auto same = [](const QString &a, const QString &b) {
        // When both paths exist, their canonical paths are compared, so a symbolic link or a
        // "dir/../" spelling of the same file still matches. When either is missing, for instance
        // an output not yet written, only the absolute paths are compared.
        const QFileInfo first(a);
        const QFileInfo second(b);
        if (first.exists() && second.exists())
            return first.canonicalFilePath() == second.canonicalFilePath();
        return first.absoluteFilePath() == second.absoluteFilePath();
    };
    if (!report.pdf.isEmpty() && !report.xlsx.isEmpty() && same(report.pdf, report.xlsx))
        return usageError(tr("--pdf and --xlsx name the same file."));
    // Each wanted output is compared with every input FILE and with the details file. An empty
    // details path is skipped, since no details file was given.
    for (const QString &output : {report.pdf, report.xlsx}) {
        if (output.isEmpty())
            continue;
        for (const QString &input : report.files + QStringList{report.details}) {
            if (!input.isEmpty() && same(output, input))
                return usageError(tr("The output %1 is also an input.").arg(output));
        }
    }
    return -1;
}

// Always returns 2, so callers such as parse() and run() can return its result as the exit status.
int CommandLine::usageError(const QString &message) const
{
    printError(message);
    Console::writeStandardError(QLatin1Char('\n') + parser.helpText());
    return ExitStatus::UsageError;
}

// Accepts fractions and rounds to whole milliseconds: "2.5" gives 2500 ms. "0.0004" is refused,
// because 0.4 ms is below 1. "nan" and "inf" are refused by the finiteness test. The upper bound
// is the largest int in milliseconds, about 2147483.6 s.
bool CommandLine::readWait(DownloadCommand::Options &options) const
{
    if (!parser.isSet(waitOption))
        return true;
    bool ok = false;
    const double seconds = parser.value(waitOption).toDouble(&ok);
    const double milliseconds = seconds * 1000.0;
    if (!ok || !std::isfinite(seconds) || milliseconds < 1.0 ||
        milliseconds > double(std::numeric_limits<int>::max()))
        return false;
    options.firstByteLimitMs = int(std::lround(milliseconds));
    return true;
}

// parse() only lets list, summary, report and download through, so whatever is not one of the
// first three here is a download.
int CommandLine::run()
{
    if (command == QLatin1String("list"))
        return list();
    if (command == QLatin1String("summary"))
        return SummaryCommand::run(files);
    if (command == QLatin1String("report"))
        return ReportCommand::run(report);

    DownloadCommand::Options options;
    options.port = parser.value(portOption);
    options.output = parser.value(outputOption);
    options.german = parser.isSet(germanOption);
    options.keep = !parser.isSet(noKeepOption);
    // Diagnostics are switched on only for a download, after main() has switched them off for
    // every command.
    SerialDiagnostics::setEnabled(parser.isSet(verboseOption));
    // --wait is checked here rather than in parse(), but still before the port is opened or any
    // output is touched.
    if (!readWait(options)) {
        return usageError(tr("--wait needs a number of seconds greater than 0 and below "
                             "2147483, not '%1'.")
                              .arg(parser.value(waitOption)));
    }
    return download(options);
}

int CommandLine::list() const
{
    // The whole listing is built first and written once, so a failed write is reported once, with
    // ExitStatus::WriteFailed (4).
    QString text;
    for (const QString &line : PortListing::presentPorts())
        text += line + QLatin1Char('\n');
    QString error;
    if (Console::writeStandardOutput(text.toUtf8(), &error) != DataFileWriter::Result::Written) {
        printError(tr("Could not write to standard output: %1").arg(error));
        return ExitStatus::WriteFailed;
    }
    return ExitStatus::Saved;
}

int CommandLine::download(DownloadCommand::Options options) const
{
    // A failure here is only reported; the download still goes ahead.
    if (!Console::ignoreBrokenPipe())
        printError(tr("A closed standard output will end the program without a message."));
    // A second Ctrl-C ends the program at once, in case the clean end hangs. While the program
    // waits for the output's reader (a FIFO or a stalled pipe), any request ends that wait
    // instead, and the program still says where the download is kept.
    StopSignalWatcher watcher(StopSignalWatcher::Interrupt | StopSignalWatcher::Terminate |
                                  StopSignalWatcher::HangUp,
                              StopSignalWatcher::Repeat::EndsProcess);
    // A watcher that cannot be installed is also not fatal; the message warns that a stop request
    // will then end the program without writing anything.
    if (!watcher.install())
        printError(tr("Ctrl-C will end the program without writing anything: %1")
                       .arg(watcher.errorString()));

    // Refused before the tester hears a command, or an adapter is waited for.
    if (!DownloadCommand::checkOutput(options.output))
        return ExitStatus::WriteFailed;

    // With "auto", the adapter is chosen before the DownloadCommand exists, and chooseAdapter()
    // replaces options.port with a real device path.
    if (options.port == QLatin1String("auto")) {
        const int status = chooseAdapter(options, watcher);
        if (status >= 0)
            return status;
    }

    // Lives on the stack until exec() returns, so the connections to it last for the whole event
    // loop.
    DownloadCommand downloadCommand(options);
    QObject::connect(&watcher, &StopSignalWatcher::stopRequested, &downloadCommand,
                     &DownloadCommand::interrupt);
    // done(status) calls QCoreApplication::exit(status), so exec() below returns the download's
    // exit status.
    QObject::connect(&downloadCommand, &DownloadCommand::done, &QCoreApplication::exit);
    // When the download cannot start, the status is returned without entering the event loop;
    // start() has already written the reason.
    if (!downloadCommand.start())
        return downloadCommand.exitStatus();
    return QCoreApplication::exec();
}

// Puts the only adapter's device path into options.port, waiting for one when there is none.
// Returns the exit status when the program ends here, else -1.
int CommandLine::chooseAdapter(DownloadCommand::Options &options, StopSignalWatcher &watcher) const
{
    // Read before options is changed below; it is both the time allowed for an adapter to appear
    // and the base from which the remaining wait is worked out.
    const int limitMs = options.firstByteLimitMs;
    AutoPort autoPort;
    AutoPort::Outcome outcome = autoPort.start(limitMs);
    if (outcome == AutoPort::Outcome::Waiting) {
        Console::writeStandardError(
            tr("Waiting for a USB or Bluetooth serial adapter to be plugged in...") +
            QLatin1Char('\n'));
        // A local loop runs until the adapter search finishes or a stop is requested, before the
        // main event loop of the download starts.
        QEventLoop loop;
        bool interrupted = false;
        QObject::connect(&autoPort, &AutoPort::finished, &loop, &QEventLoop::quit);
        QObject::connect(&watcher, &StopSignalWatcher::stopRequested, &loop, [&] {
            interrupted = true;
            loop.quit();
        });
        loop.exec();
        if (interrupted) {
            printError(tr("Interrupted while waiting for an adapter."));
            return ExitStatus::Interrupted;
        }
        // Only an ended search brings the program here; the outcome it reached is read back and
        // handled by the switch below.
        outcome = autoPort.outcome();
    }

    // Only Found goes on to the download. Every other outcome ends the program with
    // ExitStatus::OpenFailed (1).
    switch (outcome) {
    case AutoPort::Outcome::Found:
        break;
    case AutoPort::Outcome::Several: {
        printError(tr("Several serial adapters are present; choose one with --port:"));
        QString text;
        // The adapters are listed in the same tab-separated form as the 'list' command, so the
        // user can copy one of them into --port.
        for (const QString &line : PortListing::lines(autoPort.adapters()))
            text += line + QLatin1Char('\n');
        Console::writeStandardError(text);
        return ExitStatus::OpenFailed;
    }
    case AutoPort::Outcome::NoneInTime:
        // The limit is shown in seconds: 2500 ms is shown as "2.5 s".
        printError(tr("No USB or Bluetooth serial adapter was plugged in within %1 s.")
                       .arg(limitMs / 1000.0));
        return ExitStatus::OpenFailed;
    // These outcomes end the program without a message of their own.
    case AutoPort::Outcome::Idle:
    case AutoPort::Outcome::Waiting:
        return ExitStatus::OpenFailed;
    }

    const PortInfo port = autoPort.port();
    Console::writeStandardError(tr("Using %1").arg(PortNaming::displayName(port)) +
                                QLatin1Char('\n'));
    // The download opens the device path, not the name shown to the user. The first-byte limit
    // becomes what is left of --wait: with --wait 10 and 3.5 s spent waiting for an adapter, 6500
    // ms remain. It is never less than 1 ms, because a negative value would mean waiting for ever.
    options.port = port.devicePath;
    // --wait bounds the whole time until the first byte, the wait for the adapter included.
    if (limitMs >= 0)
        options.firstByteLimitMs = int(qMax<qint64>(1, limitMs - autoPort.elapsedMilliseconds()));
    return -1;
}

} // namespace

// The report's PDF sets its text with the system's fonts, which only the toolkit's Gui
// application gives; drawn off screen, it needs no display. Every other command stays a plain
// core application, so that it runs where no Gui platform can start.
static bool wantsReport(int argc, char *argv[])
{
    // Any argument equal to "report" selects the Gui application, wherever it stands on the
    // command line. This is decided before any parsing, because the application object must exist
    // before the parser runs.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "report") == 0)
            return true;
    }
    return false;
}

// Steps: create the application, set its name and version, turn off serial diagnostics, load the
// English catalogue, parse the arguments, then run the command.
int main(int argc, char *argv[])
{
    Console::reserveClosedStandardStreams();
    std::unique_ptr<QCoreApplication> app;
    if (wantsReport(argc, argv)) {
        // Set before the QGuiApplication is constructed, because the platform is chosen during
        // construction.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // printError() and --version both read this name, so it must be set before parse() runs.
    QCoreApplication::setApplicationName(QStringLiteral("raduz-lumadex-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMADEX_VERSION));
    // The serial layer's diagnostic lines would mix with the messages meant for the user and
    // for scripts; --verbose brings them back.
    SerialDiagnostics::setEnabled(false);
    // The command line speaks English; its catalogue knows the singular of counted words
    // ("1 record"), which the source texts, written in the plural, do not.
    QTranslator english;
    // If the catalogue fails to load, the English source texts, written in the plural, are shown
    // instead.
    if (english.load(QStringLiteral(":/translations/raduzlumadex_en.qm")))
        QCoreApplication::installTranslator(&english);

    CommandLine commandLine;
    const int status = commandLine.parse(QCoreApplication::arguments());
    // A status of 0 or more means the program ends here (help, version or a usage error), and
    // run() is never called.
    if (status >= 0)
        return status;
    return commandLine.run();
}
