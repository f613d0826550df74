// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialoglanguage.h"
#include "searchfolders.h"
#include "settingskeys.h"
#include "startup.h"
#include "translations.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>

// Answers the language dialog when loading opens it, and counts how often that happened.
class DialogAnswer : public QObject
{
    Q_OBJECT

public:
    // choice: the language code to pick and confirm; empty cancels.
    explicit DialogAnswer(const QString &choice) : choice(choice)
    {
        // A modal dialog opened inside the call under test blocks this test's own code. Only
        // events delivered by that dialog's event loop, such as this 10 ms timer, can reach it and
        // answer it.
        connect(&timer, &QTimer::timeout, this, &DialogAnswer::poll);
        timer.start(10);
    }
    // Counts the polls that found the language dialog visible. Each answer closes the dialog at
    // once, so every opening is counted once, and tests compare this to 0 or 1.
    int shown = 0;
    // Window title of the last dialog answered, so a test can check the language the dialog was
    // shown in.
    QString title;

private:
    void poll()
    {
        // qobject_cast yields null for any other kind of modal widget, so only a DialogLanguage
        // gets an answer, and other modal widgets are left alone.
        auto *dialog = qobject_cast<DialogLanguage *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        ++shown;
        title = dialog->windowTitle();
        auto *combo = dialog->findChild<QComboBox *>();
        // The items carry their language code under Qt::UserRole + 1. findData returns -1 for a
        // code that is not listed, such as an empty choice, and index -1 clears the selection
        // before the dialog is rejected.
        combo->setCurrentIndex(combo->findData(choice, Qt::UserRole + 1));
        if (choice.isEmpty())
            dialog->reject();
        else
            dialog->accept();
    }

    // Language code given to the constructor; an empty code makes poll reject instead of accept.
    QString choice;
    QTimer timer;
};

// Loading and installing the catalogues: the stored choice, the dialog when it fails, the
// toolkit's catalogue, and where the catalogue folder is looked for.
class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once; init and cleanup run around every test slot, so each slot starts
    // with cleared settings, an English default locale and a new working folder.
    void initTestCase();
    void init();
    void cleanup();

    void storedCatalogueLoads_data();
    void storedCatalogueLoads();
    void failedStoredCatalogueAsks_data();
    void failedStoredCatalogueAsks();
    void cancelledDialogKeepsStoredValues();
    void chosenCatalogueThatDoesNotLoad();
    void noCatalogueNoDialog_data();
    void noCatalogueNoDialog();
    void installTranslationsInstallsBoth();
    void toolkitCatalogueFollowsPreviousLanguage();
    void missingToolkitCatalogueIsNoFailure();
    void germanToolkitDialogs();
    void toolkitCatalogueIsSelfContained();
    void builtFolderListsTwoLanguages();
    void catalogueLanguageCode_data();
    void catalogueLanguageCode();
    void translationsDirectory_data();
    void translationsDirectory();
    void searchFoldersByDefault();
    void storedChoiceFromAnyFolder_data();
    void storedChoiceFromAnyFolder();

private:
    // Copies catalogues of the given file names from the build's folder into the working folder's
    // Translations. QFile::copy refuses to overwrite, so each name may appear once per test.
    void useCatalogues(const QStringList &names);
    // Writes the stored path and language code as a pair. Tests pass paths that may be relative,
    // without suffix, absolute or gone, and codes that need not match the path.
    static void store(const QString &path, const QString &code);
    // Relative name, resolved against the current directory, which init points at a fresh
    // temporary folder.
    static QString translationsFolder() { return QStringLiteral("Translations"); }

    // Current directory at start, restored in cleanup so the temporary folder is no longer current
    // when it is deleted.
    QString homeDirectory;
    // Recreated for every test in init; resetting it removes the folder and everything the test
    // copied into it.
    std::unique_ptr<QTemporaryDir> workDirectory;
};

// Folder the build writes its catalogues to, named through the LUMADEX_BINARY_DIR macro. Every
// catalogue the tests use is copied from here, never used in place, except in
// builtFolderListsTwoLanguages.
static QString builtTranslations()
{
    return QStringLiteral(LUMADEX_BINARY_DIR "/bin/Translations");
}

// Goes through every translator installed in the application, unlike QTranslator::translate on one
// object. It therefore shows what installTranslations put in place and what destroying the owner
// took out again.
static QString translate(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

void TranslationsTest::initTestCase()
{
    // Test mode makes QStandardPaths return test-only locations. The organization and application
    // names set the scope that a default-constructed QSettings uses throughout these tests.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Varnholt"));
    QCoreApplication::setApplicationName(QStringLiteral("Varnholt Raduz Quillon"));
    homeDirectory = QDir::currentPath();
    // Fails the whole run early if the build produced no toolkit catalogue, since several tests
    // copy qt_de.qm.
    QVERIFY(QFile::exists(builtTranslations() + QStringLiteral("/qt_de.qm")));
}

void TranslationsTest::init()
{
    // A stored choice must not leak from one test into the next. The default locale is reset
    // because loading a catalogue changes it, and tests compare QLocale().language() afterwards.
    QSettings().clear();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    workDirectory = std::make_unique<QTemporaryDir>();
    QVERIFY(workDirectory->isValid());
    // With the temporary folder current, the relative name "Translations" points inside it.
    QVERIFY(QDir::setCurrent(workDirectory->path()));
    QVERIFY(QDir().mkpath(translationsFolder()));
}

void TranslationsTest::cleanup()
{
    // An empty program folder lifts the override; searchFoldersByDefault then expects
    // programFolder() to be the application's own folder again.
    setProgramFolder(QString());
    // Leave the temporary folder before it is deleted on the next line.
    QVERIFY(QDir::setCurrent(homeDirectory));
    workDirectory.reset();
    QSettings().clear();
}

void TranslationsTest::useCatalogues(const QStringList &names)
{
    for (const QString &name : names) {
        QVERIFY(QFile::copy(builtTranslations() + QLatin1Char('/') + name,
                            translationsFolder() + QLatin1Char('/') + name));
    }
}

void TranslationsTest::store(const QString &path, const QString &code)
{
    QSettings settings;
    // Settings are cleared in init, so these two values are the only stored choice the code under
    // test sees.
    settings.setValue(SettingsKeys::DialogLanguageFilePath, path);
    settings.setValue(SettingsKeys::DialogLanguageIso639Code, code);
}

void TranslationsTest::storedCatalogueLoads_data()
{
    QTest::addColumn<QString>("stored");

    // Both the listed relative path and the form without ".qm" must load the same German
    // catalogue.
    QTest::newRow("path as listed") << "Translations/raduzlumadex_de.qm";
    QTest::newRow("without the suffix") << "Translations/raduzlumadex_de";
    QTest::newRow("absolute path") << "";
}

void TranslationsTest::storedCatalogueLoads()
{
    QFETCH(QString, stored);
    // An empty row value becomes the absolute path of the catalogue in this test's temporary
    // folder, which the data function cannot know.
    if (stored.isEmpty())
        stored = QDir::currentPath() + QStringLiteral("/Translations/raduzlumadex_de.qm");

    useCatalogues({"raduzlumadex_de.qm", "raduzlumadex_en.qm"});
    store(stored, QStringLiteral("de"));
    // The dialog would pick English, so the German checks below would fail. shown == 0 proves the
    // stored choice loaded without asking.
    DialogAnswer answer(QStringLiteral("en"));
    QTranslator translator;

    QVERIFY(loadApplicationTranslation(&translator, translationsFolder()));
    QCOMPARE(answer.shown, 0);
    QCOMPARE(translator.translate("MainWindow", "&File"), QStringLiteral("&Datei"));
    // Loading also makes the catalogue's language the default locale.
    QCOMPARE(QLocale().language(), QLocale::German);
}

void TranslationsTest::failedStoredCatalogueAsks_data()
{
    QTest::addColumn<QString>("stored");

    // Three ways the stored choice can fail: nothing stored, a stored file that is gone, and a
    // stored name that is not among the listed catalogues. Each must open the dialog once.
    QTest::newRow("nothing stored") << "";
    QTest::newRow("stored file gone") << "Translations/raduzlumadex_fr.qm";
    QTest::newRow("stored file no catalogue") << "Translations/notes.qm";
}

void TranslationsTest::failedStoredCatalogueAsks()
{
    QFETCH(QString, stored);

    useCatalogues({"raduzlumadex_de.qm", "raduzlumadex_en.qm"});
    // A non-catalogue file lies beside the catalogues in every row; the German choice must still
    // be found and loaded.
    QFile notes(translationsFolder() + QStringLiteral("/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    QVERIFY(notes.write("not a catalogue") > 0);
    notes.close();
    if (!stored.isEmpty())
        store(stored, QStringLiteral("fr"));
    DialogAnswer answer(QStringLiteral("de"));
    QTranslator translator;

    QVERIFY(loadApplicationTranslation(&translator, translationsFolder()));
    // The title is compared in English, the language in force before any catalogue is loaded.
    QCOMPARE(answer.shown, 1);
    QCOMPARE(answer.title, QStringLiteral("Please choose a language"));
    QCOMPARE(translator.translate("MainWindow", "&File"), QStringLiteral("&Datei"));
    QCOMPARE(QLocale().language(), QLocale::German);
    // After a confirmed choice, the failed values are replaced by the chosen catalogue's relative
    // path and its code.
    QSettings settings;
    QCOMPARE(settings.value(SettingsKeys::DialogLanguageFilePath).toString(),
             QStringLiteral("Translations/raduzlumadex_de.qm"));
    QCOMPARE(settings.value(SettingsKeys::DialogLanguageIso639Code).toString(),
             QStringLiteral("de"));
}

void TranslationsTest::cancelledDialogKeepsStoredValues()
{
    // A stored path that is gone with only German available opens the dialog; cancelling it must
    // leave the loader empty, English in force and both stored values unchanged.
    useCatalogues({"raduzlumadex_de.qm"});
    store(QStringLiteral("Translations/gone_fr.qm"), QStringLiteral("fr"));
    DialogAnswer answer{QString()};
    QTranslator translator;

    QVERIFY(!loadApplicationTranslation(&translator, translationsFolder()));
    QCOMPARE(answer.shown, 1);
    QVERIFY(translator.isEmpty());
    QCOMPARE(QLocale().language(), QLocale::English);
    QSettings settings;
    QCOMPARE(settings.value(SettingsKeys::DialogLanguageFilePath).toString(),
             QStringLiteral("Translations/gone_fr.qm"));
    QCOMPARE(settings.value(SettingsKeys::DialogLanguageIso639Code).toString(),
             QStringLiteral("fr"));
}

void TranslationsTest::chosenCatalogueThatDoesNotLoad()
{
    // Named like a French catalogue, so choosing "fr" picks it, but its bytes are not a catalogue,
    // so loading after the choice fails and the call returns false.
    QFile broken(translationsFolder() + QStringLiteral("/broken_fr.qm"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    QVERIFY(broken.write("these bytes are no catalogue") > 0);
    broken.close();
    DialogAnswer answer(QStringLiteral("fr"));
    QTranslator translator;

    QVERIFY(!loadApplicationTranslation(&translator, translationsFolder()));
    QCOMPARE(answer.shown, 1);
    QCOMPARE(QLocale().language(), QLocale::English);
    // The choice stays stored, so the next start offers the dialog again.
    QSettings settings;
    QCOMPARE(settings.value(SettingsKeys::DialogLanguageFilePath).toString(),
             QStringLiteral("Translations/broken_fr.qm"));
    QCOMPARE(settings.value(SettingsKeys::DialogLanguageIso639Code).toString(),
             QStringLiteral("fr"));
}

void TranslationsTest::noCatalogueNoDialog_data()
{
    QTest::addColumn<QStringList>("catalogues");
    QTest::addColumn<bool>("folderExists");

    // Rows where no application catalogue exists: an empty folder, a folder holding only the
    // toolkit's qt_de.qm, and no folder at all. In each, loading returns false without asking.
    QTest::newRow("empty folder") << QStringList() << true;
    QTest::newRow("toolkit catalogue only") << QStringList({"qt_de.qm"}) << true;
    QTest::newRow("no folder") << QStringList() << false;
}

void TranslationsTest::noCatalogueNoDialog()
{
    QFETCH(QStringList, catalogues);
    QFETCH(bool, folderExists);

    useCatalogues(catalogues);
    if (!folderExists)
        QVERIFY(QDir(translationsFolder()).removeRecursively());
    DialogAnswer answer(QStringLiteral("de"));
    QTranslator translator;

    QVERIFY(!loadApplicationTranslation(&translator, translationsFolder()));
    QCOMPARE(answer.shown, 0);
    // The toolkit catalogue is not counted as an application catalogue, so the list stays empty in
    // all three rows.
    QVERIFY(applicationCatalogues(translationsFolder()).isEmpty());
}

void TranslationsTest::installTranslationsInstallsBoth()
{
    useCatalogues({"raduzlumadex_de.qm", "qt_de.qm"});
    store(QStringLiteral("Translations/raduzlumadex_de.qm"), QStringLiteral("de"));
    auto owner = std::make_unique<QObject>();

    // Both translators become children of the owner; the count of 2 shows that the application
    // catalogue and the toolkit catalogue were each installed.
    QVERIFY(installTranslations(owner.get(), translationsFolder()));
    QCOMPARE(owner->findChildren<QTranslator *>().size(), 2);
    QCOMPARE(translate("MainWindow", "&File"), QStringLiteral("&Datei"));
    // QPlatformTheme is the context of the standard button texts, so this checks the toolkit
    // catalogue rather than the application's own.
    QCOMPARE(translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    // Destroying the owner takes both out of the application again.
    owner.reset();
    // A QTranslator removes itself from the application when destroyed, so both texts fall back to
    // the source strings.
    QCOMPARE(translate("MainWindow", "&File"), QStringLiteral("&File"));
    QCOMPARE(translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

void TranslationsTest::toolkitCatalogueFollowsPreviousLanguage()
{
    // With no choice made, the toolkit still speaks the language in force before.
    useCatalogues({"raduzlumadex_en.qm", "qt_de.qm"});
    // German is the language in force before loading. The dialog is cancelled, so
    // installTranslations returns false, yet qt_de.qm is still installed from that earlier
    // language.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DialogAnswer answer{QString()};
    QObject owner;

    QVERIFY(!installTranslations(&owner, translationsFolder()));
    QCOMPARE(answer.shown, 1);
    QCOMPARE(translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

void TranslationsTest::missingToolkitCatalogueIsNoFailure()
{
    // English is chosen but only a German toolkit catalogue exists. No qt_en.qm is no failure:
    // installing returns true and the toolkit texts stay untranslated.
    useCatalogues({"raduzlumadex_en.qm", "qt_de.qm"});
    store(QStringLiteral("Translations/raduzlumadex_en.qm"), QStringLiteral("en"));
    QObject owner;

    QVERIFY(installTranslations(&owner, translationsFolder()));
    QCOMPARE(QLocale().language(), QLocale::English);
    QCOMPARE(translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    // The English application catalogue gives this text back unchanged.
    QCOMPARE(translate("MainWindow", "&Change Language..."), QStringLiteral("&Change Language..."));
}

void TranslationsTest::germanToolkitDialogs()
{
    useCatalogues({"raduzlumadex_de.qm", "qt_de.qm"});
    store(QStringLiteral("Translations/raduzlumadex_de.qm"), QStringLiteral("de"));
    QObject owner;
    QVERIFY(installTranslations(&owner, translationsFolder()));

    QMessageBox box;
    // Standard buttons get their texts from the installed toolkit catalogue. "OK" is expected
    // unchanged in German.
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok |
                           QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));

    // The widget-based dialog, as on a desktop without a native one.
    QFileDialog dialog;
    // The widget dialog is forced so that its child labels and button box exist under the object
    // names looked up below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Save mode turns the accept button into Save, checked at the end.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"))->text(),
             QStringLiteral("Suchen in:"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text(),
             QStringLiteral("Datei&name:"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("fileTypeLabel"))->text(),
             QStringLiteral("Dateien des Typs:"));
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), QStringLiteral("S&peichern"));
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

void TranslationsTest::toolkitCatalogueIsSelfContained()
{
    // Alone in a folder, without the companion catalogues a distribution's qt_de.qm names.
    useCatalogues({"qt_de.qm"});
    QTranslator toolkit;
    QVERIFY(toolkit.load(translationsFolder() + QStringLiteral("/qt_de.qm")));
    QCOMPARE(toolkit.translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    QCOMPARE(toolkit.translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
}

void TranslationsTest::builtFolderListsTwoLanguages()
{
    QStringList names;
    // File names are compared in the order returned: only the two application catalogues, with
    // qt_de.qm from the same folder left out.
    for (const QString &path : applicationCatalogues(builtTranslations()))
        names.append(QFileInfo(path).fileName());
    QCOMPARE(names, QStringList({"raduzlumadex_de.qm", "raduzlumadex_en.qm"}));
}

void TranslationsTest::catalogueLanguageCode_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("code");

    // The code is the text between the last underscore and ".qm"; for "a.b_nl.qm" the earlier dot
    // is ignored and "nl" results.
    QTest::newRow("listed path") << "Translations/raduzlumadex_de.qm"
                                 << "de";
    QTest::newRow("absolute path") << "/usr/lib/raduz-lumadex/Translations/app_en.qm"
                                   << "en";
    QTest::newRow("dots before") << "Translations/a.b_nl.qm"
                                 << "nl";
}

void TranslationsTest::catalogueLanguageCode()
{
    QFETCH(QString, path);
    QFETCH(QString, code);
    QCOMPARE(::catalogueLanguageCode(path), code);
}

void TranslationsTest::translationsDirectory_data()
{
    QTest::addColumn<QString>("here");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QStringList>("searched");

    // "here" and "program": what the Translations folder of the working directory and of the
    // program's folder hold: "catalogue", "toolkit only", "empty", "file" (a file of that name)
    // or "none"; "installed" puts the catalogue below the installation prefix instead. In
    // "offered" and "searched", "~" stands for the working directory, "@" for the program's
    // folder and "%" for share/raduz-lumadex beside it; "same" makes the program's folder the
    // working directory.
    const QStringList both = {"~/Translations", "@/Translations", "%/Translations"};
    // A catalogue in the working folder wins and is offered as the relative name "Translations".
    // All three folders are searched whenever they differ.
    QTest::newRow("catalogue here") << "catalogue"
                                    << "catalogue"
                                    << "Translations" << both;
    QTest::newRow("none here, catalogue beside the program") << "none"
                                                             << "catalogue"
                                                             << "@/Translations" << both;
    // The empty folder, the toolkit-only folder and a file named Translations are each passed over
    // in favour of the program's folder.
    QTest::newRow("an empty folder here is passed over") << "empty"
                                                         << "catalogue"
                                                         << "@/Translations" << both;
    QTest::newRow("the toolkit's catalogue alone is passed over") << "toolkit only"
                                                                  << "catalogue"
                                                                  << "@/Translations" << both;
    QTest::newRow("a file of that name is no folder") << "file"
                                                      << "catalogue"
                                                      << "@/Translations" << both;
    // With no catalogue anywhere, the relative name is offered.
    QTest::newRow("none anywhere") << "none"
                                   << "none"
                                   << "Translations" << both;
    QTest::newRow("installed below the prefix") << "none"
                                                << "installed"
                                                << "%/Translations" << both;
    QTest::newRow("beside the program before the installed ones") << "none"
                                                                  << "catalogue and installed"
                                                                  << "@/Translations" << both;
    // In "same" and "link" the program's folder is the working folder reached another way, so it
    // drops out of the searched list and only two folders remain.
    QTest::newRow("working directory is the program's folder")
        << "catalogue"
        << "same"
        << "Translations" << QStringList({"~/Translations", "%/Translations"});
    QTest::newRow("program's folder named through a link")
        << "catalogue"
        << "link"
        << "Translations" << QStringList({"~/Translations", "%/Translations"});
}

void TranslationsTest::translationsDirectory()
{
    QFETCH(QString, here);
    QFETCH(QString, program);
    QFETCH(QString, offered);
    QFETCH(QStringList, searched);

    QTemporaryDir programDir;
    QVERIFY(programDir.isValid());
    const QString working = QDir::currentPath();
    // In a folder of its own, as bin/ is, so that share/ beside it lies in the temporary folder.
    QString programFolder = programDir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(programFolder));
    if (program == QLatin1String("same")) {
        // A path with ".." that names the working folder itself, such as /tmp/x/../x for /tmp/x.
        programFolder = working + QStringLiteral("/../") + QDir(working).dirName();
    } else if (program == QLatin1String("link")) {
        programFolder = programDir.filePath(QStringLiteral("link"));
        // A link to the working folder; the searched list must still treat it as the working
        // folder.
        QVERIFY(QFile::link(working, programFolder));
    }
    setProgramFolder(programFolder);
    // cleanPath only removes ".." and "." from the text; it does not follow links. The "link" row
    // therefore keeps the link's own path here.
    const QString resolvedProgram = QDir::cleanPath(programFolder);
    const QString installed =
        QDir::cleanPath(resolvedProgram + QStringLiteral("/../share/raduz-lumadex"));

    // Removes any Translations entry in the folder, then builds the requested one: an empty file
    // for "file", nothing for "none", and otherwise a folder holding the catalogue named below or
    // nothing.
    auto lay = [](const QString &folder, const QString &what) {
        const QString dir = folder + QStringLiteral("/Translations");
        QDir(dir).removeRecursively();
        if (what == QLatin1String("file")) {
            QFile file(dir);
            QVERIFY(file.open(QIODevice::WriteOnly));
            return;
        }
        if (what == QLatin1String("none"))
            return;
        QVERIFY(QDir().mkpath(dir));
        // "catalogue" copies the English application catalogue, "toolkit only" copies qt_de.qm,
        // and any other word leaves the folder empty.
        const QString name = what == QLatin1String("catalogue")      ? "raduzlumadex_en.qm"
                             : what == QLatin1String("toolkit only") ? "qt_de.qm"
                                                                     : QString();
        if (!name.isEmpty())
            QVERIFY(QFile::copy(builtTranslations() + QLatin1Char('/') + name,
                                dir + QLatin1Char('/') + name));
    };
    lay(working, here);
    // The installed rows create the share folder below the prefix; with "catalogue and installed"
    // the program's folder also holds one, to show it is preferred.
    if (program == QLatin1String("installed")) {
        QVERIFY(QDir().mkpath(installed));
        lay(installed, QStringLiteral("catalogue"));
    } else if (program == QLatin1String("catalogue and installed")) {
        lay(programFolder, QStringLiteral("catalogue"));
        QVERIFY(QDir().mkpath(installed));
        lay(installed, QStringLiteral("catalogue"));
    } else if (program != QLatin1String("same") && program != QLatin1String("link")) {
        lay(programFolder, program);
    }

    // Turns the row's markers into real paths, e.g. "@/Translations" becomes resolvedProgram +
    // "/Translations".
    auto expand = [&](QString path) {
        path.replace(QLatin1Char('~'), working);
        path.replace(QLatin1Char('@'), resolvedProgram);
        path.replace(QLatin1Char('%'), installed);
        return path;
    };
    QStringList expected;
    for (const QString &folder : searched)
        expected.append(expand(folder));

    // The offered folder is the first searched folder that holds an application catalogue, or the
    // relative name when none does.
    QCOMPARE(::translationsDirectory(), expand(offered));
    QCOMPARE(searchedTranslationsDirectories(), expected);
    setProgramFolder(QString());
}

// With no override in force, the search runs over the working folder, the application's folder and
// share/raduz-lumadex beside it, in that order.
void TranslationsTest::searchFoldersByDefault()
{
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../share/raduz-lumadex"));
    QCOMPARE(searchFolders(),
             QStringList({QDir::currentPath(), QCoreApplication::applicationDirPath(), installed}));
    QCOMPARE(programFolder(), QCoreApplication::applicationDirPath());
}

void TranslationsTest::storedChoiceFromAnyFolder_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("loads");

    // "@" stands for the program's folder; the working directory holds no catalogue.
    QTest::newRow("relative, as stored from the working directory")
        << "Translations/raduzlumadex_de.qm" << true;
    QTest::newRow("relative, without the suffix") << "Translations/raduzlumadex_de" << true;
    // "@" is replaced by the program's folder at run time. The gone-location row must load by
    // finding the same file name beside the program.
    QTest::newRow("absolute, beside the program") << "@/Translations/raduzlumadex_de.qm" << true;
    QTest::newRow("absolute, where the program was before")
        << "/no/such/place/Translations/raduzlumadex_de.qm" << true;
    QTest::newRow("relative, a catalogue that is gone")
        << "Translations/raduzlumadex_fr.qm" << false;
    QTest::newRow("absolute, a catalogue that is gone")
        << "@/Translations/raduzlumadex_fr.qm" << false;
}

// Started from another folder, as a desktop launcher does: every stored form of the choice
// still loads, and resolves to the file the language dialog lists.
void TranslationsTest::storedChoiceFromAnyFolder()
{
    QFETCH(QString, stored);
    QFETCH(bool, loads);

    QTemporaryDir programDir;
    QVERIFY(programDir.isValid());
    // canonicalFilePath resolves links in the temporary path, so the comparison with the resolved
    // catalogue path below does not fail on a link in that path.
    const QString programFolder = QFileInfo(programDir.path()).canonicalFilePath();
    QVERIFY(QDir(programFolder).mkpath(QStringLiteral("Translations")));
    for (const char *name : {"raduzlumadex_de.qm", "raduzlumadex_en.qm"}) {
        QVERIFY(QFile::copy(builtTranslations() + QLatin1Char('/') + name,
                            programFolder + QStringLiteral("/Translations/") + name));
    }
    setProgramFolder(programFolder);
    // The working folder keeps no catalogue, as after a start from a desktop launcher, so only the
    // program's folder can supply one.
    QVERIFY(QDir(translationsFolder()).removeRecursively());
    stored.replace(QLatin1Char('@'), programFolder);
    store(stored, QStringLiteral("de"));
    DialogAnswer answer{QString()};
    QTranslator translator;

    // translationsDirectory() finds the program's folder here, since the working folder holds
    // nothing.
    const bool loaded = loadApplicationTranslation(&translator, ::translationsDirectory());
    // The override is lifted at once, and set again only around resolvedStoredCatalogue below.
    setProgramFolder(QString());

    QCOMPARE(loaded, loads);
    // Only a choice that is gone asks again (and here the answer is Cancel).
    QCOMPARE(answer.shown, loads ? 0 : 1);
    const QString german = programFolder + QStringLiteral("/Translations/raduzlumadex_de.qm");
    if (loads) {
        QCOMPARE(translator.translate("MainWindow", "&File"), QStringLiteral("&Datei"));
        QCOMPARE(QLocale().language(), QLocale::German);
        setProgramFolder(programFolder);
        // Every stored form that loads resolves to one absolute file. For example,
        // "/no/such/place/Translations/raduzlumadex_de.qm" resolves to programFolder +
        // "/Translations/raduzlumadex_de.qm".
        QCOMPARE(resolvedStoredCatalogue(stored), german);
        setProgramFolder(QString());
    }
    // Nothing is rewritten: the stored value stays readable by earlier versions too.
    QCOMPARE(QSettings().value(SettingsKeys::DialogLanguageFilePath).toString(), stored);
}

// QTEST_MAIN supplies main(), creates the application object and runs each private slot. The moc
// output included next is needed because both Q_OBJECT classes are declared in this file.
QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
