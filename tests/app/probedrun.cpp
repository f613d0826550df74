// SPDX-License-Identifier: GPL-3.0-or-later
#include "probedrun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtGlobal>

bool ProbedRun::run(const QString &program, const QString &workDirectory, const QString &probe,
                    const QString &scratchDirectory)
{
    // One counter is shared by every run in this process, giving home1, home2 and so on, so
    // settings written by one run never reach the next.
    static int runs = 0;
    const QString home = scratchDirectory + QStringLiteral("/home%1").arg(++runs);
    const QString reportPath = home + QStringLiteral("/probe-report");
    // The runtime folder must be owner-only (0700), as the XDG rules ask of XDG_RUNTIME_DIR; if it
    // can't be made so, false is returned and the program never starts.
    if (!QDir().mkpath(home + QStringLiteral("/runtime")) ||
        !QFile::setPermissions(home + QStringLiteral("/runtime"),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    // Offscreen lets the program run its windows with no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(LUMADEX_PROBE_PLUGINS));
    // QT_PLUGIN_PATH points at the built probe plugin, and this key makes the toolkit load it at
    // start-up.
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("lumadexprobe"));
    environment.insert(QStringLiteral("LUMADEX_PROBE"), probe);
    environment.insert(QStringLiteral("LUMADEX_PROBE_REPORT"), reportPath);

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workDirectory);
    process.start(program, QStringList());
    // Three minutes, three times the probe's 60 s limit on a single wait.
    if (!process.waitForStarted() || !process.waitForFinished(180000)) {
        qWarning("%s did not run to its end", qPrintable(program));
        process.kill();
        process.waitForFinished();
        return false;
    }
    // A crash gives -1 instead of an exit code.
    exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    standardError = QString::fromLocal8Bit(process.readAllStandardError());
    // The settings path below the fresh XDG_CONFIG_HOME, made from the organisation and
    // application names.
    settingsFile = home + QStringLiteral("/.config/Varnholt/Varnholt Raduz Quillon.conf");

    QFile file(reportPath);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QString stage;
        // Lines without '=' are skipped, which includes the empty piece left after the last
        // newline.
        for (const QByteArray &line : file.readAll().split('\n')) {
            const int equals = line.indexOf('=');
            if (equals < 0)
                continue;
            const QString key = QString::fromUtf8(line.left(equals));
            QString value = QString::fromUtf8(line.mid(equals + 1));
            value.replace(QLatin1String("\\n"), QLatin1String("\n"));
            value.replace(QLatin1String("\\\\"), QLatin1String("\\"));
            // A stage line sets the prefix for itself and for the lines after it, so
            // "stage=window" followed by "file=&Datei" gives window/stage and window/file.
            if (key == QLatin1String("stage"))
                stage = value;
            report.insert(stage + QLatin1Char('/') + key, value);
        }
    }
    // A missing report still returns true; tests then find the keys they expect absent.
    return true;
}
