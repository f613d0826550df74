// SPDX-License-Identifier: GPL-3.0-or-later
// raduz-lumadex-bench: measures the download path of the real main window against the
// simulated tester and prints the medians against their goals.
//
// Without arguments it runs the whole benchmark; each measured run is this program again in
// one of its run modes, so that every run has a process of its own.
#include "benchmark.h"
#include "childscenarios.h"
#include "desktopidentity.h"
#include "portenumeration.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstring>

static int runScenario(int argc, char *argv[], const QString &name)
{
    QApplication application(argc, argv);
    DesktopIdentity::apply();
    // An empty stand-in for /sys: no port of the machine is ever offered to the window.
    QTemporaryDir noPorts;
    PortEnumeration::setSysfsRoot(noPorts.path());
    const RunRecord record = ChildScenarios::run(name);
    QTextStream(stdout) << record.toLine() << '\n';
    return 0;
}

// The toolkit's own start-up, for comparison: an empty main window and nothing else.
static int showBareWindow(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.show();
    return QApplication::exec();
}

static void printUsage()
{
    std::fputs("usage: raduz-lumadex-bench [--quick]\n"
               "Measures the download path and prints the medians against their goals.\n"
               "  --quick  one run of each measurement, to try it out\n",
               stderr);
}

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return runScenario(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 2 && std::strcmp(argv[1], "--bare-window") == 0)
        return showBareWindow(argc, argv);
    const bool quick = argc == 2 && std::strcmp(argv[1], "--quick") == 0;
    if (argc > 1 && !quick) {
        printUsage();
        return 2;
    }
    QCoreApplication application(argc, argv);
    return Benchmark(quick).run();
}
