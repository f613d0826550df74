// SPDX-License-Identifier: GPL-3.0-or-later
#include "probedrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <unistd.h>

// The program as a user gets it: installed with cmake --install into a fresh prefix (or run
// from the build), started from a folder that is not its own, with a home of its own. A probe
// plugin loaded into the program answers its windows and reports what they showed.
class InstallationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void installedFiles_data();
    void installedFiles();
    void translationsHoldOnlyCatalogues();
    void programInBinFilesInShare();
    void packageOnlyFilesLeftOut_data();
    void packageOnlyFilesLeftOut();
    void desktopEntryValidates();
    void desktopEntryFindsIconAndProgram();
    void startsFromAnotherFolder_data();
    void startsFromAnotherFolder();
    void workingDirectoryCatalogues();
    void cancelledFirstStartEndsNormally();
    void noCatalogueEndsWithOneLine();

private:
    using Run = ProbedRun;
    // Starts program in workDirectory with a fresh home; probe tells the probe what to do.
    bool run(const QString &program, const QString &workDirectory, const QString &probe,
             Run &result);
    // The program's own files: Translations/ and Help/.
    QString appDir() const { return prefix.path() + QStringLiteral("/" LUMADEX_INSTALL_DATAROOT); }
    // The data folder below the temporary prefix, where the desktop entry, icons and metainfo go.
    QString dataDir() const { return prefix.path() + QStringLiteral("/" LUMADEX_INSTALL_DATADIR); }
    QString installedProgram() const
    {
        return prefix.path() + QStringLiteral("/" LUMADEX_INSTALL_BINDIR "/raduz-lumadex");
    }
    QString desktopEntry() const
    {
        return dataDir() + QStringLiteral("/applications/" LUMADEX_DESKTOP_FILE_NAME ".desktop");
    }

    // A fresh, empty install prefix for this test object; it is removed along with the object.
    QTemporaryDir prefix;
    QTemporaryDir scratch;
};

void InstallationTest::initTestCase()
{
    // Every test below reads this one installation, so a failure here means no other test runs.
    QVERIFY(prefix.isValid());
    QVERIFY(scratch.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    // Installs only the raduz-lumadex component from the existing build, so the build must be
    // complete first.
    install.start(QStringLiteral(LUMADEX_CMAKE), {"--install", LUMADEX_BINARY_DIR, "--prefix",
                                                  prefix.path(), "--component", "raduz-lumadex"});
    QVERIFY(install.waitForFinished(120000));
    // With the channels merged, a failure message carries cmake's own output.
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());
}

void InstallationTest::installedFiles_data()
{
    QTest::addColumn<QString>("path");

    // Each row is a path below the prefix; the file there must exist and must not be empty.
    QTest::newRow("program") << "/" LUMADEX_INSTALL_BINDIR "/raduz-lumadex";
    QTest::newRow("English catalogue")
        << "/" LUMADEX_INSTALL_DATAROOT "/Translations/raduzlumadex_en.qm";
    QTest::newRow("German catalogue")
        << "/" LUMADEX_INSTALL_DATAROOT "/Translations/raduzlumadex_de.qm";
    QTest::newRow("toolkit's German") << "/" LUMADEX_INSTALL_DATAROOT "/Translations/qt_de.qm";
    QTest::newRow("English help") << "/" LUMADEX_INSTALL_DATAROOT
                                     "/Help/VarnholtSolarQuillonHelp_en.html";
    QTest::newRow("German help") << "/" LUMADEX_INSTALL_DATAROOT
                                    "/Help/VarnholtSolarQuillonHelp_de.html";
    QTest::newRow("desktop entry")
        << "/" LUMADEX_INSTALL_DATADIR "/applications/" LUMADEX_DESKTOP_FILE_NAME ".desktop";
    QTest::newRow("metainfo") << "/" LUMADEX_INSTALL_DATADIR "/metainfo/" LUMADEX_DESKTOP_FILE_NAME
                                 ".metainfo.xml";
    QTest::newRow("icon") << "/" LUMADEX_INSTALL_DATADIR
                             "/icons/hicolor/32x32/apps/" LUMADEX_DESKTOP_FILE_NAME ".png";
    QTest::newRow("scalable icon")
        << "/" LUMADEX_INSTALL_DATADIR "/icons/hicolor/scalable/apps/" LUMADEX_DESKTOP_FILE_NAME
           ".svg";
    QTest::newRow("manual page") << "/" LUMADEX_INSTALL_MANDIR "/man1/raduz-lumadex.1.gz";
    QTest::newRow("completion") << "/" LUMADEX_INSTALL_DATADIR
                                   "/bash-completion/completions/raduz-lumadex-cli";
}

void InstallationTest::installedFiles()
{
    QFETCH(QString, path);
    const QFileInfo file(prefix.path() + path);
    // isFile is false both for a folder and for a missing path.
    QVERIFY2(file.isFile(), qPrintable(file.filePath()));
    QVERIFY(file.size() > 0);
}

void InstallationTest::translationsHoldOnlyCatalogues()
{
    // A companion such as qtbase_de.qm would be listed as a second German.
    const QStringList names =
        QDir(appDir() + QStringLiteral("/Translations")).entryList(QDir::Files, QDir::Name);
    // The names come sorted; any other file in the folder makes the comparison fail.
    QCOMPARE(names, QStringList({"qt_de.qm", "raduzlumadex_de.qm", "raduzlumadex_en.qm"}));
}

void InstallationTest::programInBinFilesInShare()
{
    // The program itself, not a link to a folder of its own, and nothing of its data beside it.
    const QFileInfo program(installedProgram());
    // A link is rejected outright, since QFileInfo follows links when it answers isExecutable.
    QVERIFY(!program.isSymLink());
    QVERIFY(program.isExecutable());
    // Translations and Help must live under the data root, not beside the program.
    QVERIFY(!QFileInfo::exists(program.path() + QStringLiteral("/Translations")));
    QVERIFY(!QFileInfo::exists(program.path() + QStringLiteral("/Help")));
}

void InstallationTest::packageOnlyFilesLeftOut_data()
{
    QTest::addColumn<QString>("path");

    // The udev rule sits below the prefix's own lib folder, outside the data folder.
    QTest::newRow("udev rule") << "/lib/udev/rules.d/70-raduz-lumadex.rules";
    QTest::newRow("Debian copyright") << "/" LUMADEX_INSTALL_DATADIR "/doc/raduz-lumadex/copyright";
}

void InstallationTest::packageOnlyFilesLeftOut()
{
    // A plain installation leaves the machine's device permissions alone.
    QFETCH(QString, path);
    // Neither file may exist below the prefix.
    QVERIFY2(!QFileInfo::exists(prefix.path() + path), qPrintable(path));
}

void InstallationTest::desktopEntryValidates()
{
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {desktopEntry()});
    // A failed start names the package that provides the validator.
    QVERIFY2(validate.waitForStarted(), "desktop-file-validate (package desktop-file-utils)");
    QVERIFY(validate.waitForFinished(60000));
    const QByteArray output = validate.readAll();
    QCOMPARE(validate.exitCode(), 0);
    // Warnings alone still give exit code 0, so the output must also be empty.
    QVERIFY2(output.trimmed().isEmpty(), output.constData());
}

void InstallationTest::desktopEntryFindsIconAndProgram()
{
    // A desktop entry has the INI shape of groups and key=value lines, so QSettings can read it.
    QSettings entry(desktopEntry(), QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    const QString icon = entry.value(QStringLiteral("Icon")).toString();
    const QString exec = entry.value(QStringLiteral("Exec")).toString();

    // The icon name from the entry must find the installed 32 px image under the hicolor theme
    // folder.
    const QImage image(dataDir() + QStringLiteral("/icons/hicolor/32x32/apps/") + icon +
                       QStringLiteral(".png"));
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(image.hasAlphaChannel());
    // Exec must be the bare program name, the same as the installed file's name.
    QCOMPARE(QFileInfo(installedProgram()).fileName(), exec);
    QCOMPARE(icon, QStringLiteral(LUMADEX_DESKTOP_FILE_NAME));
}

bool InstallationTest::run(const QString &program, const QString &workDirectory,
                           const QString &probe, Run &result)
{
    // Every run shares the one scratch folder; ProbedRun numbers the homes inside it.
    return result.run(program, workDirectory, probe, scratch.path());
}

void InstallationTest::startsFromAnotherFolder_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("filesDir"); // holds Translations/ and Help/

    // The installed program's files come from the data root; the built program's sit beside it in
    // bin.
    QTest::newRow("installed") << installedProgram() << appDir();
    QTest::newRow("built") << LUMADEX_BINARY_DIR "/bin/raduz-lumadex" << LUMADEX_BINARY_DIR "/bin";
}

void InstallationTest::startsFromAnotherFolder()
{
    QFETCH(QString, program);
    QFETCH(QString, filesDir);
    // Made canonical so that paths compare equal through links, such as a linked temporary folder.
    filesDir = QFileInfo(filesDir).canonicalFilePath();

    // Like a start from a desktop menu: the working directory holds nothing of the program.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    Run result;
    // "de" makes the probe choose German at the first start.
    QVERIFY(run(program, elsewhere.path(), QStringLiteral("de"), result));

    QCOMPARE(result.exitCode, 0);
    const auto &report = result.report;
    QCOMPARE(report.value("first start/languages"), QStringLiteral("Deutsch,English"));
    QCOMPARE(report.value("first start/title"), QStringLiteral("Please choose a language"));
    QCOMPARE(report.value("window/file"), QStringLiteral("&Datei"));
    const QString helpPage = filesDir + QStringLiteral("/Help/VarnholtSolarQuillonHelp_de.html");
    // The help URL must point to the German page inside filesDir, showing that the program found
    // its own files though it was started elsewhere.
    QCOMPARE(report.value("window/help.url"), QUrl::fromLocalFile(helpPage).toString());
    QVERIFY(QFileInfo(helpPage).isFile());
    QCOMPARE(report.value("about/title"), QStringLiteral("Über Raduz Lumadex"));
    QCOMPARE(report.value("about/text"), QStringLiteral("Raduz Lumadex\n\n 1.0.5\n"));
    // The scalable drawing, not the 32 px image: it answers any size asked for.
    QCOMPARE(report.value("window/icon.size"), QStringLiteral("512"));
    // The toolkit's own texts come from the program's qt_de.qm.
    QCOMPARE(report.value("change language/title"),
             QStringLiteral("Bitte wählen Sie eine Sprache"));
    QCOMPARE(report.value("change language/cancel"), QStringLiteral("Abbrechen"));
    QCOMPARE(report.value("question/yes"), QStringLiteral("&Ja"));
    QCOMPARE(report.value("question/no"), QStringLiteral("&Nein"));
    // Present only when closing() ran; a stalled run reports the stage "timed out" instead.
    QVERIFY(report.contains("done/stage"));

    // The choice is stored as the catalogue's path, which is compared canonically so that a linked
    // folder still matches.
    QSettings settings(result.settingsFile, QSettings::IniFormat);
    QCOMPARE(QFileInfo(settings.value(QStringLiteral("CvGui/DialogLanguage/FilePath")).toString())
                 .canonicalFilePath(),
             filesDir + QStringLiteral("/Translations/raduzlumadex_de.qm"));
}

void InstallationTest::workingDirectoryCatalogues()
{
    // A Translations folder in the working directory is used, not the one beside the program.
    QTemporaryDir here;
    QVERIFY(here.isValid());
    // Only the English catalogue is placed in this local folder.
    QVERIFY(QDir(here.path()).mkdir(QStringLiteral("Translations")));
    QVERIFY(QFile::copy(appDir() + QStringLiteral("/Translations/raduzlumadex_en.qm"),
                        here.filePath(QStringLiteral("Translations/raduzlumadex_en.qm"))));
    Run result;
    QVERIFY(run(installedProgram(), here.path(), QStringLiteral("en"), result));

    QCOMPARE(result.exitCode, 0);
    // Only English is offered, so the installed folder with German is not consulted once a local
    // one exists.
    QCOMPARE(result.report.value("first start/languages"), QStringLiteral("English"));
    QCOMPARE(result.report.value("window/file"), QStringLiteral("&File"));
    QSettings settings(result.settingsFile, QSettings::IniFormat);
    // A catalogue found in the working directory is stored as a relative path, not an absolute
    // one.
    QCOMPARE(settings.value(QStringLiteral("CvGui/DialogLanguage/FilePath")).toString(),
             QStringLiteral("Translations/raduzlumadex_en.qm"));
}

void InstallationTest::cancelledFirstStartEndsNormally()
{
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    Run result;
    QVERIFY(run(installedProgram(), elsewhere.path(), QStringLiteral("cancel"), result));

    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.report.value("first start/dialog"), QStringLiteral("cancelled"));
    // No window stage was reported, so the program ended without showing its window.
    QVERIFY(!result.report.contains("window/stage"));
    // Cancelling must not print any message that mentions a catalogue.
    QVERIFY2(!result.standardError.contains(QLatin1String("catalogue")),
             qPrintable(result.standardError));
}

void InstallationTest::noCatalogueEndsWithOneLine()
{
    // The program alone, without its Translations folder, started where there is none.
    QTemporaryDir alone;
    QTemporaryDir elsewhere;
    QVERIFY(alone.isValid() && elsewhere.isValid());
    const QString program = alone.filePath(QStringLiteral("raduz-lumadex"));
    // A lone copy, with no Translations folder beside it and no share folder above it.
    QVERIFY(QFile::copy(installedProgram(), program));
    Run result;
    QVERIFY(run(program, elsewhere.path(), QStringLiteral("cancel"), result));

    // Exit code 1 and no first-start stage: the program ends before it asks for a language.
    QCOMPARE(result.exitCode, 1);
    QVERIFY(!result.report.contains("first start/stage"));
    const QString &line = result.standardError;
    // Exactly one line, ending in its newline.
    QVERIFY2(line.endsWith(QLatin1Char('\n')) && line.count(QLatin1Char('\n')) == 1,
             qPrintable(line));
    // The line has to name each folder it searched: the working directory's, the one beside the
    // program, and the share path checked below.
    QVERIFY2(line.contains(QFileInfo(elsewhere.path()).canonicalFilePath() +
                           QStringLiteral("/Translations")),
             qPrintable(line));
    QVERIFY2(line.contains(QFileInfo(alone.path()).canonicalFilePath() +
                           QStringLiteral("/Translations")),
             qPrintable(line));
    // Where an installation below the program's prefix would have put them.
    const QString installed =
        QDir::cleanPath(QFileInfo(alone.path()).canonicalFilePath() +
                        QStringLiteral("/../share/raduz-lumadex/Translations"));
    // For example, a program in /tmp/x gives /tmp/share/raduz-lumadex/Translations.
    QVERIFY2(line.contains(installed), qPrintable(line));
}

QTEST_MAIN(InstallationTest)
#include "tst_installation.moc"
