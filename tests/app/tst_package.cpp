// SPDX-License-Identifier: GPL-3.0-or-later
#include "probedrun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// The Debian package as a user installs it: made by CPack from this build, unpacked with
// dpkg-deb into a scratch folder, and checked there with the tools a distribution checks with.
class PackageTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot. It packs the build with CPack, unpacks the single
    // resulting .deb under root(), extracts its control files, parses the control fields and
    // writes the fake lister. The later slots depend on the members and files it leaves behind, so
    // a failure here stops the whole test case.
    void initTestCase();

    void fileName();
    void control_data();
    void control();
    void contents_data();
    void contents();
    void nothingElse();
    void tools_data();
    void tools();
    void lintianFindsNoErrors();
    void windowFromAnotherFolder();

private:
    // Result of one external program run. finished is true only for a normal exit, so a crash
    // counts as unfinished whatever its exit code. When the program did not start or ran past its
    // timeout, exitCode stays -1, output stays empty and errors holds a one-line note instead of
    // standard error.
    struct Outcome
    {
        bool finished = false;
        int exitCode = -1;
        QByteArray output;
        QByteArray errors;
    };
    // The default timeout of 120000 ms is two minutes per program; the CPack run in initTestCase
    // asks for 300000 ms because packing takes longer than any check.
    static Outcome execute(const QString &program, const QStringList &arguments,
                           int timeoutMs = 120000);
    // Maps a path inside the package, written without a leading slash, to where dpkg-deb put it:
    // "usr/bin/raduz-lumadex" becomes "<scratch>/root/usr/bin/raduz-lumadex".
    QString unpacked(const QString &path) const { return root() + QLatin1Char('/') + path; }
    QString root() const { return scratch.filePath(QStringLiteral("root")); }

    // Removed with the test object. It holds out (the .deb), root (the unpacked tree), control
    // (the maintainer files) and the fake lister, all written by initTestCase.
    QTemporaryDir scratch;
    QString package;
    QString architecture;
    // Control fields by name. Continuation lines are appended after a newline, so Description
    // holds the summary line followed by "\n" and each indented line of the long text.
    QMap<QString, QString> fields;
};

// The files the package must hold, with what each must show: an image's size in pixels, or a
// text it must contain.
struct PackagedFile
{
    // Relative to the package root, as unpacked() expects; the same path may appear in more than
    // one entry.
    const char *path;
    // Side length of a square image in pixels; 0 means the file is not checked as an image.
    int pixels;
    // Bytes the file must contain; nullptr means its contents are not searched.
    const char *text;
};

// Spliced into the literals below by string-literal concatenation at compile time, so the macro
// must expand to a string literal.
#define APP_ID LUMADEX_DESKTOP_FILE_NAME
// Each entry becomes one row of contents_data. The udev rules file is listed twice with different
// texts; nothingElse collects the paths into a set, so the repeat counts as one file there.
static const PackagedFile Files[] = {
    {"usr/bin/raduz-lumadex", 0, nullptr},
    {"usr/bin/raduz-lumadex-cli", 0, nullptr},
    {"usr/bin/raduz-lumadex-tester-sim", 0, nullptr},
    {"usr/share/raduz-lumadex/Translations/raduzlumadex_de.qm", 0, nullptr},
    {"usr/share/raduz-lumadex/Translations/raduzlumadex_en.qm", 0, nullptr},
    {"usr/share/raduz-lumadex/Translations/qt_de.qm", 0, nullptr},
    {"usr/share/raduz-lumadex/Help/VarnholtSolarQuillonHelp_de.html", 0, "<html"},
    {"usr/share/raduz-lumadex/Help/VarnholtSolarQuillonHelp_en.html", 0, "<html"},
    {"usr/share/applications/" APP_ID ".desktop", 0, "\nIcon=" APP_ID "\n"},
    {"usr/share/metainfo/" APP_ID ".metainfo.xml", 0,
     "<launchable type=\"desktop-id\">" APP_ID ".desktop</launchable>"},
    {"usr/share/icons/hicolor/16x16/apps/" APP_ID ".png", 16, nullptr},
    {"usr/share/icons/hicolor/24x24/apps/" APP_ID ".png", 24, nullptr},
    {"usr/share/icons/hicolor/32x32/apps/" APP_ID ".png", 32, nullptr},
    {"usr/share/icons/hicolor/48x48/apps/" APP_ID ".png", 48, nullptr},
    {"usr/share/icons/hicolor/64x64/apps/" APP_ID ".png", 64, nullptr},
    {"usr/share/icons/hicolor/128x128/apps/" APP_ID ".png", 128, nullptr},
    {"usr/share/icons/hicolor/256x256/apps/" APP_ID ".png", 256, nullptr},
    {"usr/share/icons/hicolor/scalable/apps/" APP_ID ".svg", 0, "<svg"},
    {"usr/share/man/man1/raduz-lumadex.1.gz", 0, nullptr},
    {"usr/share/man/man1/raduz-lumadex-cli.1.gz", 0, nullptr},
    {"usr/share/man/man1/raduz-lumadex-tester-sim.1.gz", 0, nullptr},
    {"usr/share/bash-completion/completions/raduz-lumadex-cli", 0,
     "complete -F _raduz_lumadex_cli raduz-lumadex-cli"},
    {"usr/lib/udev/rules.d/70-raduz-lumadex.rules", 0, "TAG+=\"uaccess\""},
    {"usr/lib/udev/rules.d/70-raduz-lumadex.rules", 0, "ENV{ID_MM_DEVICE_IGNORE}=\"1\""},
    {"usr/share/doc/raduz-lumadex/copyright", 0, "License: GPL-3+"},
    {"usr/share/doc/raduz-lumadex/changelog.gz", 0, nullptr},
};

// Runs a completion the way bash does on Tab: $1 the share folder that holds it, then the words
// typed. bash-completion itself finds and loads the file, from inside a function as always.
static const char CompletionHarness[] = R"(
export XDG_DATA_DIRS="$1"
source /usr/share/bash-completion/bash_completion || exit 1
_completion_loader raduz-lumadex-cli
shift
COMP_WORDS=("$@")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMP_LINE="${COMP_WORDS[*]}"
COMP_POINT=${#COMP_LINE}
$(complete -p raduz-lumadex-cli | sed 's/.*-F \([^ ]*\) .*/\1/')
echo "${COMPREPLY[*]}"
)";

// Stands in for the installed command line's "list", so no port of this machine is asked.
static const char FakeLister[] = "#!/bin/sh\n"
                                 "printf 'ttyUSB0\\t/dev/ttyUSB0\\tFT232R\\t0403:6001\\t"
                                 "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0\\n'\n"
                                 "printf 'ttyS4\\t/dev/ttyS4\\tserial\\t\\t\\n'\n";

// Waits for the start first, so a missing program fails at once with a note rather than after the
// whole timeout. Output is read only after the program ends, so everything it prints is buffered
// by QProcess until then.
PackageTest::Outcome PackageTest::execute(const QString &program, const QStringList &arguments,
                                          int timeoutMs)
{
    Outcome outcome;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        outcome.errors = program.toLocal8Bit() + " did not start";
        return outcome;
    }
    if (!process.waitForFinished(timeoutMs)) {
        // The process is killed and waited for again so that QProcess is not destroyed while its
        // child still runs.
        process.kill();
        process.waitForFinished();
        outcome.errors = program.toLocal8Bit() + " did not end";
        return outcome;
    }
    outcome.finished = process.exitStatus() == QProcess::NormalExit;
    outcome.exitCode = process.exitCode();
    outcome.output = process.readAllStandardOutput();
    outcome.errors = process.readAllStandardError();
    return outcome;
}

void PackageTest::initTestCase()
{
    // QVERIFY returns from the slot, and a failing initTestCase skips every other slot, so nothing
    // below runs without a scratch folder.
    QVERIFY(scratch.isValid());
    const QString output = scratch.filePath(QStringLiteral("out"));
    // Packs what this build installs, without building anything again.
    const Outcome cpack = execute(
        QStringLiteral(LUMADEX_CPACK),
        {"-G", "DEB", "--config", LUMADEX_BINARY_DIR "/CPackConfig.cmake", "-B", output}, 300000);
    // On failure both streams are shown, because CPack reports some problems on standard output.
    QVERIFY2(cpack.finished && cpack.exitCode == 0, (cpack.output + cpack.errors).constData());

    const QStringList packages = QDir(output).entryList({QStringLiteral("*.deb")}, QDir::Files);
    // Exactly one package is expected; with two, package would name an arbitrary one of them.
    QCOMPARE(packages.size(), 1);
    package = output + QLatin1Char('/') + packages.first();

    const Outcome arch = execute(QStringLiteral("dpkg"), {"--print-architecture"});
    QVERIFY(arch.finished && arch.exitCode == 0);
    // dpkg prints the architecture with a trailing newline, which trimmed() drops before fileName
    // compares it.
    architecture = QString::fromLatin1(arch.output.trimmed());

    // -x writes the data tree only; the control archive needs the separate -e call below.
    const Outcome extract = execute(QStringLiteral(LUMADEX_DPKG_DEB), {"-x", package, root()});
    QVERIFY2(extract.finished && extract.exitCode == 0, extract.errors.constData());
    // -e writes control, postinst and the other maintainer files into scratch/control, where
    // tools_data later finds postinst.
    const Outcome control = execute(QStringLiteral(LUMADEX_DPKG_DEB),
                                    {"-e", package, scratch.filePath(QStringLiteral("control"))});
    QVERIFY2(control.finished && control.exitCode == 0, control.errors.constData());

    QFile controlFile(scratch.filePath(QStringLiteral("control/control")));
    QVERIFY(controlFile.open(QIODevice::ReadOnly | QIODevice::Text));
    QString field;
    // A line starting with a space continues the last field; a line without a colon, such as the
    // empty last piece after the final newline, is skipped. "Package: raduz-lumadex" gives
    // fields["Package"] == "raduz-lumadex", and a following " Raduz Lumadex reads…" would be added
    // as "\n Raduz Lumadex reads…".
    for (const QString &line : QString::fromUtf8(controlFile.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char(' '))) {
            fields[field] += QLatin1Char('\n') + line;
            continue;
        }
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        field = line.left(colon);
        fields[field] = line.mid(colon + 1).trimmed();
    }

    // The fake is named like the installed command line and is passed to the completion harness as
    // the typed command, so completion runs it instead of the real program.
    QFile lister(scratch.filePath(QStringLiteral("raduz-lumadex-cli")));
    QVERIFY(lister.open(QIODevice::WriteOnly));
    QVERIFY(lister.write(FakeLister) > 0);
    lister.close();
    // Owner-only read, write and execute is enough, since only this test runs it.
    QVERIFY(lister.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void PackageTest::fileName()
{
    // Debian's naming is name_version_architecture.deb, with the architecture as dpkg reported it
    // in initTestCase.
    QCOMPARE(QFileInfo(package).fileName(),
             QStringLiteral("raduz-lumadex_" LUMADEX_VERSION "_%1.deb").arg(architecture));
}

void PackageTest::control_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected"); // a part of the field's value

    QTest::newRow("name") << "Package"
                          << "raduz-lumadex";
    QTest::newRow("version") << "Version" << LUMADEX_VERSION;
    QTest::newRow("section") << "Section"
                             << "electronics";
    QTest::newRow("maintainer") << "Maintainer"
                                << "<raduz-lumadex@varnholt.de>";
    // The trailing "\n" makes the summary end the field's first line, where the continuation lines
    // begin.
    QTest::newRow("summary") << "Description"
                             << "download the stored results of a photovoltaic installation "
                                "tester\n";
    // Spans the end of the summary and the start of the first continuation line, which
    // initTestCase joined with "\n" and kept the leading space.
    QTest::newRow("long description") << "Description"
                                      << "tester\n Raduz Lumadex reads the test results";
    // Found by dpkg-shlibdeps in the programs themselves.
    QTest::newRow("widgets library") << "Depends"
                                     << "libqt6widgets6";
    QTest::newRow("C library") << "Depends"
                               << "libc6 (>=";
    // Loaded at run time, so named by hand.
    QTest::newRow("platform plugins") << "Depends"
                                      << "qt6-qpa-plugins";
    QTest::newRow("SVG icon engine") << "Depends"
                                     << "libqt6svg6";
    QTest::newRow("workbook library") << "Depends"
                                      << "libxlsxwriter4";
}

void PackageTest::control()
{
    QFETCH(QString, field);
    QFETCH(QString, expected);
    // A substring test, so version constraints and other entries in Depends do not matter; on
    // failure the whole field value is printed.
    QVERIFY2(fields.value(field).contains(expected), qPrintable(fields.value(field)));
}

void PackageTest::contents_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("text");

    for (const PackagedFile &file : Files) {
        const QString path = QString::fromLatin1(file.path);
        // Rows for the same path get distinct names because the text, with its whitespace
        // simplified, is added to the name; QTest needs distinct row names to tell the two udev
        // rows apart.
        const QString text = QString::fromUtf8(file.text ? file.text : "");
        const QString name =
            text.isEmpty() ? path : path + QStringLiteral(": ") + text.simplified();
        QTest::newRow(qPrintable(name)) << path << file.pixels << text;
    }
}

void PackageTest::contents()
{
    QFETCH(QString, path);
    QFETCH(int, pixels);
    QFETCH(QString, text);

    const QFileInfo info(unpacked(path));
    // A symlink would be reported as a file even when its target is missing, so links are refused
    // outright.
    QVERIFY2(info.isFile() && !info.isSymLink(), qPrintable(info.filePath()));
    QVERIFY(info.size() > 0);
    // Every file under usr/bin must have its execute bit kept through packing and unpacking.
    if (path.startsWith(QLatin1String("usr/bin/")))
        QVERIFY(info.isExecutable());
    if (pixels > 0) {
        // An unreadable or non-image file gives a null QImage of size 0×0, which fails the size
        // comparison below.
        const QImage image(info.filePath());
        QCOMPARE(image.size(), QSize(pixels, pixels));
        QVERIFY(image.hasAlphaChannel());
    }
    if (!text.isEmpty()) {
        QFile file(info.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The whole file is searched as raw bytes for the UTF-8 form of the text.
        QVERIFY2(file.readAll().contains(text.toUtf8()), qPrintable(text));
    }
}

void PackageTest::nothingElse()
{
    // Everything below /usr, and no file that the table does not name.
    QVERIFY(QFileInfo(unpacked(QStringLiteral("usr"))).isDir());
    // The unpacked root must hold nothing but usr, so no stray top-level folder was packed.
    QCOMPARE(QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("usr")});
    QSet<QString> expected;
    for (const PackagedFile &file : Files)
        expected.insert(QString::fromLatin1(file.path));
    QSet<QString> found;
    // System and Hidden make dot files and special files count as well; only files are listed, so
    // empty folders do not fail the check.
    QDirIterator it(root(), QDir::Files | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.insert(QDir(root()).relativeFilePath(it.next()));
    // Extra files and missing files are compared separately so that a failure names which side
    // differs.
    QCOMPARE(found - expected, QSet<QString>());
    QCOMPARE(expected - found, QSet<QString>());
}

void PackageTest::tools_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    // An empty expected value requires output that is blank after trimming; otherwise it must
    // appear in standard output.
    QTest::addColumn<QString>("expected"); // a part of standard output; empty: no output at all

    const QString bin = unpacked(QStringLiteral("usr/bin/"));
    const QString share = unpacked(QStringLiteral("usr/share/"));
    const QString completion =
        share + QStringLiteral("bash-completion/completions/raduz-lumadex-cli");
    // The fake lister's path is both the command word typed into the harness and a file that the
    // file completions must find.
    const QString lister = scratch.filePath(QStringLiteral("raduz-lumadex-cli"));

    QTest::newRow("command line runs") << bin + "raduz-lumadex-cli" << QStringList{"--version"}
                                       << "raduz-lumadex-cli " LUMADEX_VERSION;
    QTest::newRow("simulator runs")
        << bin + "raduz-lumadex-tester-sim" << QStringList{"--version"} << LUMADEX_VERSION;
    QTest::newRow("desktop entry")
        << "desktop-file-validate" << QStringList{share + "applications/" APP_ID ".desktop"} << "";
    QTest::newRow("metainfo") << "appstreamcli"
                              << QStringList{"validate", "--no-net",
                                             share + "metainfo/" APP_ID ".metainfo.xml"}
                              << "Validation was successful";
    // Each manual page must render with a header line of its name in upper case, for example
    // "RADUZ-LUMADEX-CLI(1)".
    for (const char *page : {"raduz-lumadex", "raduz-lumadex-cli", "raduz-lumadex-tester-sim"}) {
        const QString name = QString::fromLatin1(page);
        QTest::newRow(qPrintable("manual page " + name))
            << "man" << QStringList{"--warnings", "-l", share + "man/man1/" + name + ".1.gz"}
            << name.toUpper() + "(1)";
    }
    // bash -n only parses the file, so syntax errors show up without running anything.
    QTest::newRow("completion's syntax") << "bash" << QStringList{"-n", completion} << "";
    // With bash -c, "harness" becomes $0, share becomes $1 and the lister becomes $2. After the
    // shift, the lister is COMP_WORDS[0] and the row's words follow. For example, {""} gives
    // COMP_WORDS=(lister, "") and COMP_CWORD=1.
    const QStringList harness{"-c", CompletionHarness, "harness", share, lister};
    QTest::newRow("completion: commands")
        << "bash" << harness + QStringList{""} << "list download summary report";
    QTest::newRow("completion: download's options")
        << "bash" << harness + QStringList{"download", "--"}
        << "--port --output --german --wait --no-keep --verbose --help";
    // The expected ports are the first fields of the two lines that FakeLister prints.
    QTest::newRow("completion: ports from list")
        << "bash" << harness + QStringList{"download", "--port", ""} << "auto ttyUSB0 ttyS4";
    // chopped(3) drops "cli" from the path, leaving ".../raduz-lumadex-"; in the scratch folder
    // only the lister starts with that, so completion must extend the prefix to exactly the
    // lister's path.
    QTest::newRow("completion: summary's files")
        << "bash" << harness + QStringList{"summary", lister.chopped(3)} << lister;
    QTest::newRow("completion: report's options")
        << "bash" << harness + QStringList{"report", "results.csv", "--"}
        << "--pdf --xlsx --details --language --help";
    QTest::newRow("completion: report's languages")
        << "bash" << harness + QStringList{"report", "--language", ""} << "en de";
    QTest::newRow("completion: report's files")
        << "bash" << harness + QStringList{"report", "--pdf", lister.chopped(3)} << lister;
    // Syntax only; the maintainer script comes from the control files that initTestCase extracted.
    QTest::newRow("maintainer script's syntax")
        << "sh" << QStringList{"-n", scratch.filePath(QStringLiteral("control/postinst"))} << "";
}

void PackageTest::tools()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    const Outcome outcome = execute(program, arguments);
    QVERIFY2(outcome.finished && outcome.exitCode == 0,
             (outcome.output + outcome.errors).constData());
    // Warnings go to standard error: man's of the page's markup, the others' of themselves.
    QVERIFY2(outcome.errors.isEmpty(), outcome.errors.constData());
    if (expected.isEmpty())
        QVERIFY2(outcome.output.trimmed().isEmpty(), outcome.output.constData());
    else
        QVERIFY2(outcome.output.contains(expected.toUtf8()), outcome.output.constData());
}

void PackageTest::lintianFindsNoErrors()
{
    // Warnings left on purpose are named in the README; errors are not left.
    const Outcome outcome = execute(QStringLiteral("lintian"),
                                    {"--fail-on", "error", "--tag-display-limit", "0", package});
    QVERIFY2(outcome.finished && outcome.exitCode == 0,
             (outcome.output + outcome.errors).constData());
    // Error tags start a line with "E:", either at the very start of the output or after a
    // newline.
    QVERIFY2(!outcome.output.startsWith("E:") && !outcome.output.contains("\nE:"),
             outcome.output.constData());
}

void PackageTest::windowFromAnotherFolder()
{
    // As the desktop menu starts it: in the home folder, which holds nothing of the program.
    QTemporaryDir elsewhere;
    // The empty temporary folder serves as the working folder, so nothing of the program can be
    // found relative to it.
    QVERIFY(elsewhere.isValid());
    ProbedRun result;
    // ProbedRun starts the unpacked program with the empty folder, language "de" and the scratch
    // path; the checks below read its exit code, report and settings file.
    QVERIFY(result.run(unpacked(QStringLiteral("usr/bin/raduz-lumadex")), elsewhere.path(),
                       QStringLiteral("de"), scratch.path()));

    QCOMPARE(result.exitCode, 0);
    const auto &report = result.report;
    QCOMPARE(report.value("first start/languages"), QStringLiteral("Deutsch,English"));
    QCOMPARE(report.value("window/file"), QStringLiteral("&Datei"));
    // canonicalFilePath resolves links and gives an empty string for a missing path, so both sides
    // of the comparisons below are canonical.
    const QString data =
        QFileInfo(unpacked(QStringLiteral("usr/share/raduz-lumadex"))).canonicalFilePath();
    QCOMPARE(report.value("window/help.url"),
             QUrl::fromLocalFile(data + QStringLiteral("/Help/VarnholtSolarQuillonHelp_de.html"))
                 .toString());
    QCOMPARE(report.value("window/icon.size"), QStringLiteral("512"));
    QCOMPARE(report.value("change language/cancel"), QStringLiteral("Abbrechen"));
    QVERIFY(report.contains("done/stage"));

    QSettings settings(result.settingsFile, QSettings::IniFormat);
    // The stored catalogue must resolve into the unpacked share folder, which shows that the
    // program located its data from its own place and not from the working folder.
    QCOMPARE(QFileInfo(settings.value(QStringLiteral("CvGui/DialogLanguage/FilePath")).toString())
                 .canonicalFilePath(),
             data + QStringLiteral("/Translations/raduzlumadex_de.qm"));
}

// QTEST_MAIN creates the application and runs the private slots in their declared order, with each
// _data row running its slot once.
QTEST_MAIN(PackageTest)
#include "tst_package.moc"
