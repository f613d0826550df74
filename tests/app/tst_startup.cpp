// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopidentity.h"
#include "dialoglanguage.h"
#include "mainwindow.h"
#include "portenumeration.h"
#include "searchfolders.h"
#include "settingskeys.h"
#include "startup.h"
#include "sysfsfixture.h"
#include "uiscript.h"
#include "urlcatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Catches what the window hands to the desktop to open.
// The start-up cycles as the program runs them: the language asked at the first start, the
// window in the chosen language, a restart after a language change, help and About.
class StartUpTest : public QObject
{
    Q_OBJECT

private slots:
    // Turns on test mode for QStandardPaths so that settings go to a test location. It adds two
    // fake FTDI adapters and points PortEnumeration at the fixture's roots, so the port chooser
    // never sees this machine's ports. It also records the starting folder for cleanup.
    void initTestCase();
    // Every test starts with cleared settings, the system locale as default, a new temporary
    // working folder made current, and the two application catalogues plus qt_de.qm copied into
    // it. Tests that need another state remove or replace these afterwards.
    void init();
    // Undoes init in order. The current folder is changed back before the temporary folder is
    // deleted, so the process does not sit in a removed directory, and the settings are cleared so
    // that no test sees another's choices.
    void cleanup();

    void firstStartAsksThenShowsWindow_data();
    void firstStartAsksThenShowsWindow();
    void firstStartCancelledEndsWithoutWindow();
    void storedCatalogueShowsNoDialog();
    void noCatalogueEndsWithStatusOne_data();
    void noCatalogueEndsWithStatusOne();
    void restartBuildsWindowInNewLanguage();
    void restartDeclinedKeepsWindow();
    void germanWindowTexts_data();
    void germanWindowTexts();
    void germanDialogs();
    void countrySettingsFollowsLanguage_data();
    void countrySettingsFollowsLanguage();
    void helpOpensPageOfChosenLanguage_data();
    void helpOpensPageOfChosenLanguage();
    void aboutShowsNameAndVersion_data();
    void aboutShowsNameAndVersion();
    void startedFromAnotherFolder_data();
    void startedFromAnotherFolder();
    void dialogsCarryProductName();

private:
    // The destination is relative, so it resolves against the working folder that init made
    // current. QFile::copy fails when the target already exists, so a name can be copied only once
    // per test.
    void useCatalogues(const QStringList &names);
    // Writes a relative catalogue path such as "Translations/raduzlumadex_de.qm" together with its
    // code. storedCatalogueShowsNoDialog shows that such a stored choice lets the start skip the
    // language dialog.
    static void storeLanguage(const QString &code);
    // Returns false without touching the dialog when no entry carries the code; scripted steps
    // pass that false on as "not done yet".
    static bool chooseLanguage(DialogLanguage *dialog, const QString &code);
    // Accepts a null box, so a step can pass UiScript::modal<QMessageBox>() straight in and get
    // false while no box is shown.
    static bool click(QMessageBox *box, QMessageBox::StandardButton button);
    // "MainWindow" names the window itself and any other name is looked up by object name among
    // its children. A missing object yields "<missing>", which cannot match any expected text.
    static QString text(MainWindow *window, const char *name, const char *property);
    // Runs the cycles with the script playing the user; false when a step never came.
    static bool run(UiScript &script, int &status);

    // Provides the fake sysfs and device trees that initTestCase fills and hands to
    // PortEnumeration for the whole test case.
    SysfsFixture sysfs;
    // The current folder at the start, restored in cleanup before each working folder is removed.
    QString homeDirectory;
    // Recreated by every init; resetting the pointer removes the folder and everything copied into
    // it.
    std::unique_ptr<QTemporaryDir> workDirectory;
};

// The build's bin folder, where the built program sits beside its Translations and Help folders.
static QString builtProgramFolder()
{
    return QStringLiteral(LUMADEX_BINARY_DIR "/bin");
}

static QString builtCatalogue(const QString &name)
{
    // A catalogue as built, for example ".../bin/Translations/raduzlumadex_de.qm", which
    // useCatalogues copies into the working folder.
    return builtProgramFolder() + QStringLiteral("/Translations/") + name;
}

void StartUpTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    DesktopIdentity::apply();
    // Two adapters the chooser can offer, none of the machine's real ports.
    sysfs.addFtdiAdapter(QStringLiteral("ttyUSB0"));
    sysfs.addFtdiAdapter(QStringLiteral("ttyUSB1"));
    QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));
    PortEnumeration::setSysfsRoot(sysfs.root());
    PortEnumeration::setDeviceRoot(sysfs.devRoot());
    homeDirectory = QDir::currentPath();
    // Without the built German catalogue every language test would fail for an unrelated reason,
    // so its absence stops the test case here.
    QVERIFY(QFile::exists(builtCatalogue(QStringLiteral("raduzlumadex_de.qm"))));
}

void StartUpTest::init()
{
    QSettings().clear();
    QLocale::setDefault(QLocale::system());
    workDirectory = std::make_unique<QTemporaryDir>();
    QVERIFY(workDirectory->isValid());
    QVERIFY(QDir::setCurrent(workDirectory->path()));
    useCatalogues({QStringLiteral("raduzlumadex_de.qm"), QStringLiteral("raduzlumadex_en.qm"),
                   QStringLiteral("qt_de.qm")});
}

void StartUpTest::cleanup()
{
    setProgramFolder(QString());
    QVERIFY(QDir::setCurrent(homeDirectory));
    workDirectory.reset();
    QSettings().clear();
}

void StartUpTest::useCatalogues(const QStringList &names)
{
    QVERIFY(QDir(workDirectory->path()).mkpath(SettingsKeys::TranslationsDirectory));
    for (const QString &name : names) {
        QVERIFY(QFile::copy(builtCatalogue(name),
                            SettingsKeys::TranslationsDirectory + QLatin1Char('/') + name));
    }
}

void StartUpTest::storeLanguage(const QString &code)
{
    QSettings settings;
    settings.setValue(SettingsKeys::DialogLanguageFilePath,
                      QStringLiteral("Translations/raduzlumadex_%1.qm").arg(code));
    settings.setValue(SettingsKeys::DialogLanguageIso639Code, code);
}

bool StartUpTest::chooseLanguage(DialogLanguage *dialog, const QString &code)
{
    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("languageCombo"));
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    const int index = combo->findData(code, Qt::UserRole + 1);
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    buttons->button(QDialogButtonBox::Ok)->click();
    return true;
}

bool StartUpTest::click(QMessageBox *box, QMessageBox::StandardButton button)
{
    if (!box || !box->button(button))
        return false;
    box->button(button)->click();
    return true;
}

QString StartUpTest::text(MainWindow *window, const char *name, const char *property)
{
    QObject *object = QLatin1String(name) == QLatin1String("MainWindow")
                          ? window
                          : window->findChild<QObject *>(QLatin1String(name));
    return object ? object->property(property).toString() : QStringLiteral("<missing>");
}

bool StartUpTest::run(UiScript &script, int &status)
{
    // runStartUpCycles returns only when the program's cycles end, giving the exit status, while
    // the script plays the user during them. A step that timed out is named in a warning;
    // otherwise success depends on the script reporting that it finished.
    status = runStartUpCycles();
    if (!script.timedOutStep().isEmpty()) {
        qWarning("step that never came: %s", qPrintable(script.timedOutStep()));
        return false;
    }
    return script.isFinished();
}

void StartUpTest::firstStartAsksThenShowsWindow_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("fileMenu");
    QTest::addColumn<QString>("statusMessage");

    // Each row gives the code to choose, followed by the File menu title and status bar message
    // the window must then show in that language.
    QTest::newRow("German") << "de"
                            << "&Datei"
                            << "Schließen Sie Ihr Gerät an und klicken Sie dann auf Herunterladen";
    QTest::newRow("English") << "en"
                             << "&File"
                             << "Connect your device, then click Download";
}

void StartUpTest::firstStartAsksThenShowsWindow()
{
    QFETCH(QString, code);
    QFETCH(QString, fileMenu);
    QFETCH(QString, statusMessage);

    UiScript script;
    QString title;
    QStringList languages;
    bool windowBeforeDialog = false;
    QString shownMenu, shownStatus;
    script.then("language dialog", [&] {
        // Checked on every attempt of this step, so a window seen even once before the dialog is
        // recorded.
        windowBeforeDialog = windowBeforeDialog || UiScript::visibleMainWindow();
        auto *dialog = UiScript::modal<DialogLanguage>();
        if (!dialog)
            return false;
        title = dialog->windowTitle();
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("languageCombo"));
        for (int i = 0; i < combo->count(); ++i)
            languages.append(combo->itemText(i));
        return chooseLanguage(dialog, code);
    });
    script.then("main window", [&] {
        MainWindow *window = UiScript::visibleMainWindow();
        if (!window)
            return false;
        shownMenu = text(window, "menuFile", "title");
        shownStatus = window->statusBar()->currentMessage();
        // Closing the window ends the start-up cycle, which lets runStartUpCycles return.
        window->close();
        return true;
    });
    int status = -1;
    QVERIFY(run(script, status));

    QCOMPARE(status, 0);
    QVERIFY(!windowBeforeDialog);
    // No catalogue is installed yet when the first start asks.
    QCOMPARE(title, QStringLiteral("Please choose a language"));
    // Only the program's own catalogues are offered, not qt_de.qm, in this order.
    QCOMPARE(languages, QStringList({"Deutsch", "English"}));
    QCOMPARE(shownMenu, fileMenu);
    QCOMPARE(shownStatus, statusMessage);
    QSettings settings;
    QCOMPARE(settings.value(SettingsKeys::DialogLanguageFilePath).toString(),
             QStringLiteral("Translations/raduzlumadex_%1.qm").arg(code));
    QCOMPARE(settings.value(SettingsKeys::DialogLanguageIso639Code).toString(), code);
    // The choice also becomes the default QLocale; left(2) turns a name such as "de_DE" into "de".
    QCOMPARE(QLocale().name().left(2), code);
}

void StartUpTest::firstStartCancelledEndsWithoutWindow()
{
    UiScript script;
    bool windowShown = false;
    // The always callback runs alongside every step, so a window appearing at any time is noticed.
    script.always([&] { windowShown = windowShown || UiScript::visibleMainWindow(); });
    script.then("language dialog", [&] {
        auto *dialog = UiScript::modal<DialogLanguage>();
        if (!dialog)
            return false;
        // The dialog is found without a name because it holds a single button box.
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        return true;
    });
    int status = -1;
    QVERIFY(run(script, status));

    // Cancelling the first question is a normal end with status 0, and nothing is stored: no
    // language and no window geometry, since no window was built.
    QCOMPARE(status, 0);
    QVERIFY(!windowShown);
    QVERIFY(!QSettings().contains(SettingsKeys::DialogLanguageFilePath));
    QVERIFY(!QSettings().contains(SettingsKeys::MainWindowGeometry));
}

void StartUpTest::storedCatalogueShowsNoDialog()
{
    storeLanguage(QStringLiteral("de"));
    UiScript script;
    bool dialogShown = false;
    QString shownMenu;
    // Records a language dialog seen at any time; with a stored choice none may appear.
    script.always([&] { dialogShown = dialogShown || UiScript::modal<DialogLanguage>(); });
    script.then("main window", [&] {
        MainWindow *window = UiScript::visibleMainWindow();
        if (!window)
            return false;
        shownMenu = text(window, "menuFile", "title");
        window->close();
        return true;
    });
    int status = -1;
    QVERIFY(run(script, status));

    QCOMPARE(status, 0);
    QVERIFY(!dialogShown);
    QCOMPARE(shownMenu, QStringLiteral("&Datei"));
    // The stored code alone sets the default locale to German, without the dialog.
    QCOMPARE(QLocale().language(), QLocale::German);
    // The window's destructor ran at the end of the cycle.
    QVERIFY(QSettings().contains(SettingsKeys::MainWindowGeometry));
}

void StartUpTest::noCatalogueEndsWithStatusOne_data()
{
    QTest::addColumn<QStringList>("catalogues");
    QTest::addColumn<bool>("removeDirectory");
    QTest::addColumn<QString>("storedPath");

    // Catalogues are copied after the folder is removed; removeDirectory leaves it absent
    // entirely; storedPath names a catalogue that no longer exists.
    QTest::newRow("empty folder") << QStringList() << false << QString();
    QTest::newRow("only the toolkit's catalogue")
        << QStringList({"qt_de.qm"}) << false << QString();
    QTest::newRow("no folder here or beside the program") << QStringList() << true << QString();
    QTest::newRow("stored catalogue gone")
        << QStringList() << false << "Translations/raduzlumadex_de.qm";
}

void StartUpTest::noCatalogueEndsWithStatusOne()
{
    QFETCH(QStringList, catalogues);
    QFETCH(bool, removeDirectory);
    QFETCH(QString, storedPath);

    // Removes the Translations folder that init filled, relative to the working folder.
    QVERIFY(QDir(SettingsKeys::TranslationsDirectory).removeRecursively());
    if (!removeDirectory)
        useCatalogues(catalogues);
    if (!storedPath.isEmpty())
        QSettings().setValue(SettingsKeys::DialogLanguageFilePath, storedPath);

    // Anything shown would wait for the user; the watcher records it and closes it.
    UiScript script;
    bool somethingShown = false;
    script.always([&] {
        QWidget *shown = QApplication::activeModalWidget();
        if (!shown)
            shown = UiScript::visibleMainWindow();
        if (shown) {
            somethingShown = true;
            shown->close();
        }
    });
    // Called directly rather than through run because no step is scripted; the only expectation is
    // exit status 1 with nothing shown.
    const int status = runStartUpCycles();

    QCOMPARE(status, 1);
    QVERIFY(!somethingShown);
}

void StartUpTest::restartBuildsWindowInNewLanguage()
{
    storeLanguage(QStringLiteral("en"));
    UiScript script;
    QPointer<MainWindow> first;
    QSize firstSize;
    QString dialogTitle;
    bool dialogOverWindow = false;
    QString question, informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QSize secondSize;
    QString secondPort, secondMenu;
    bool secondIsNew = false;

    // The first window gets a size of 620×500 and port ttyUSB1 so the second window can be checked
    // for carrying both over.
    script.then("first window", [&] {
        first = UiScript::visibleMainWindow();
        if (!first || !QTest::qWaitForWindowExposed(first))
            return false;
        first->resize(620, 500);
        firstSize = first->size();
        auto *ports = first->findChild<QComboBox *>(QStringLiteral("comPorts"));
        // The entry's port name, under the role after the device path's.
        ports->setCurrentIndex(ports->findData(QStringLiteral("ttyUSB1"), Qt::UserRole + 1));
        // The action is not triggered directly; triggerLater on this window is used instead.
        UiScript::triggerLater(first, "actionChangeLanguage");
        return true;
    });
    script.then("language dialog", [&] {
        auto *dialog = UiScript::modal<DialogLanguage>();
        if (!dialog)
            return false;
        dialogTitle = dialog->windowTitle();
        // The dialog must be parented to the running window, not free-standing.
        dialogOverWindow = dialog->parentWidget() == first;
        return chooseLanguage(dialog, QStringLiteral("de"));
    });
    script.then("restart question", [&] {
        auto *box = UiScript::modal<QMessageBox>();
        if (!box)
            return false;
        question = box->text();
        informative = box->informativeText();
        icon = box->icon();
        buttons = box->standardButtons();
        return click(box, QMessageBox::Yes);
    });
    script.then("second window", [&] {
        MainWindow *second = UiScript::visibleMainWindow();
        if (!second || !QTest::qWaitForWindowExposed(second))
            return false;
        // first is a QPointer, which becomes null once the first window is deleted; null here
        // means the second window is a different object.
        secondIsNew = first.isNull();
        secondSize = second->size();
        secondPort = second->findChild<QComboBox *>(QStringLiteral("comPorts"))
                         ->currentData(Qt::UserRole + 1)
                         .toString();
        secondMenu = text(second, "menuFile", "title");
        second->close();
        return true;
    });
    int status = -1;
    QVERIFY(run(script, status));

    QCOMPARE(status, 0);
    QCOMPARE(dialogTitle, QStringLiteral("Please choose a language"));
    QVERIFY(dialogOverWindow);
    QCOMPARE(question,
             QStringLiteral("The language will be changed next time Raduz Lumadex is started."));
    QCOMPARE(informative, QStringLiteral("Would you like to restart now?"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(secondIsNew);
    QCOMPARE(secondMenu, QStringLiteral("&Datei"));
    QCOMPARE(secondSize, firstSize);
    QCOMPARE(secondPort, QStringLiteral("ttyUSB1"));
}

void StartUpTest::restartDeclinedKeepsWindow()
{
    storeLanguage(QStringLiteral("en"));
    UiScript script;
    QPointer<MainWindow> first;
    QString menuAfterNo;
    bool sameWindow = false;
    // Counts how often the first step succeeded; one shows that declining did not build another
    // window.
    int windowsSeen = 0;

    script.then("first window", [&] {
        first = UiScript::visibleMainWindow();
        if (!first)
            return false;
        ++windowsSeen;
        UiScript::triggerLater(first, "actionChangeLanguage");
        return true;
    });
    script.then("language dialog", [&] {
        auto *dialog = UiScript::modal<DialogLanguage>();
        return dialog && chooseLanguage(dialog, QStringLiteral("de"));
    });
    script.then("restart question",
                [&] { return click(UiScript::modal<QMessageBox>(), QMessageBox::No); });
    script.then("window still there", [&] {
        // Waits until the question has closed, so the window is checked only after the No answer
        // took effect.
        if (QApplication::activeModalWidget())
            return false;
        MainWindow *window = UiScript::visibleMainWindow();
        sameWindow = window && window == first;
        menuAfterNo = window ? text(window, "menuFile", "title") : QString();
        if (window)
            window->close();
        return true;
    });
    int status = -1;
    QVERIFY(run(script, status));

    QCOMPARE(status, 0);
    QCOMPARE(windowsSeen, 1);
    QVERIFY(sameWindow);
    // The running window keeps its texts; the choice waits for the next start.
    QCOMPARE(menuAfterNo, QStringLiteral("&File"));
    // The new code is stored although the running window keeps English.
    QCOMPARE(QSettings().value(SettingsKeys::DialogLanguageIso639Code).toString(),
             QStringLiteral("de"));
}

void StartUpTest::germanWindowTexts_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("german");

    // Each entry becomes a data row named "object property", for example "actionExit toolTip".
    const struct
    {
        const char *object;
        const char *property;
        const char *german;
    } rows[] = {
        {"MainWindow", "windowTitle", "Raduz Lumadex"},
        {"actionExit", "text", "&Beenden"},
        {"actionExit", "toolTip", "Beendet das Programm"},
        {"actionRefreshPorts", "text", "&Anschlüsse aktualisieren"},
        {"actionRefreshPorts", "toolTip", "Liest die Liste der seriellen Anschlüsse neu ein"},
        {"actionAbout", "text", "Ü&ber"},
        {"actionAbout", "toolTip", "Zeigt die Versionsinformationen zu Raduz Lumadex"},
        {"actionChangeLanguage", "text", "&Sprache ändern..."},
        {"actionChangeLanguage", "toolTip", "Ändert die Sprache dieses Programms"},
        {"actionHelp", "text", "&Hilfe"},
        {"actionHelp", "toolTip", "Zeigt die Dokumentation"},
        {"actionConvertCsvData", "text", "CSV-Daten &umwandeln"},
        {"groupBox", "title", "Geräteverbindung"},
        {"cancelBtn", "text", "&Abbrechen"},
        {"downloadBtn", "text", "Herunter&laden"},
        {"outputGroupBox", "title", "Heruntergeladene Daten"},
        {"openBtn", "text", "Ö&ffnen"},
        {"saveBtn", "text", "&Speichern"},
        {"menuFile", "title", "&Datei"},
        {"menuTools", "title", "E&xtras"},
        {"menuCountrySettings", "title", "&Ländereinstellungen"},
        {"menuHelp", "title", "&Hilfe"},
    };
    for (const auto &row : rows) {
        QTest::addRow("%s %s", row.object, row.property)
            << QByteArray(row.object) << QByteArray(row.property) << QString::fromUtf8(row.german);
    }
}

void StartUpTest::germanWindowTexts()
{
    QFETCH(QByteArray, object);
    QFETCH(QByteArray, property);
    QFETCH(QString, german);

    storeLanguage(QStringLiteral("de"));
    UiScript script;
    QString shown;
    script.then("main window", [&] {
        MainWindow *window = UiScript::visibleMainWindow();
        if (!window)
            return false;
        shown = text(window, object.constData(), property.constData());
        window->close();
        return true;
    });
    int status = -1;
    QVERIFY(run(script, status));
    QCOMPARE(shown, german);
}

void StartUpTest::germanDialogs()
{
    storeLanguage(QStringLiteral("de"));
    UiScript script;
    QPointer<MainWindow> window;
    QString dialogTitle, dialogOk, dialogCancel;
    QString question, informative, yes, no;
    QString saveCaption, saveButton, fileNameLabel, filters;

    script.then("main window", [&] {
        window = UiScript::visibleMainWindow();
        if (!window)
            return false;
        UiScript::triggerLater(window, "actionChangeLanguage");
        return true;
    });
    script.then("language dialog", [&] {
        auto *dialog = UiScript::modal<DialogLanguage>();
        if (!dialog)
            return false;
        auto *box = dialog->findChild<QDialogButtonBox *>();
        dialogTitle = dialog->windowTitle();
        // The OK and Cancel labels come from the translated dialog, checked against the German
        // texts below.
        dialogOk = box->button(QDialogButtonBox::Ok)->text();
        dialogCancel = box->button(QDialogButtonBox::Cancel)->text();
        return chooseLanguage(dialog, QStringLiteral("de"));
    });
    script.then("restart question", [&] {
        auto *box = UiScript::modal<QMessageBox>();
        if (!box)
            return false;
        question = box->text();
        informative = box->informativeText();
        yes = box->button(QMessageBox::Yes)->text();
        no = box->button(QMessageBox::No)->text();
        // No keeps the window alive, so the save dialog can then be opened from it.
        click(box, QMessageBox::No);
        // The save dialog is the toolkit's own: its labels come from the toolkit's catalogue.
        QMetaObject::invokeMethod(window, "saveFile", Qt::QueuedConnection);
        return true;
    });
    script.then("save dialog", [&] {
        auto *dialog = UiScript::modal<QFileDialog>();
        if (!dialog)
            return false;
        saveCaption = dialog->windowTitle();
        // The first button of the file dialog's button box is taken as its accept button.
        saveButton = dialog->findChild<QDialogButtonBox *>()->buttons().first()->text();
        fileNameLabel = dialog->findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text();
        // The filters are joined with "|" so the list is compared in one QCOMPARE.
        filters = dialog->nameFilters().join(QLatin1Char('|'));
        dialog->reject();
        return true;
    });
    script.then("window closed", [&] {
        if (QApplication::activeModalWidget() || !window)
            return false;
        window->close();
        return true;
    });
    int status = -1;
    QVERIFY(run(script, status));

    QCOMPARE(dialogTitle, QStringLiteral("Bitte wählen Sie eine Sprache"));
    QCOMPARE(dialogOk, QStringLiteral("OK"));
    QCOMPARE(dialogCancel, QStringLiteral("Abbrechen"));
    QCOMPARE(question, QStringLiteral("Die Sprache wird beim nächsten Start von Raduz Lumadex "
                                      "geändert."));
    QCOMPARE(informative, QStringLiteral("Möchten Sie das Programm jetzt neu starten?"));
    QCOMPARE(yes, QStringLiteral("&Ja"));
    QCOMPARE(no, QStringLiteral("&Nein"));
    QCOMPARE(saveCaption, QStringLiteral("Heruntergeladene Daten in Datei speichern"));
    QCOMPARE(saveButton, QStringLiteral("S&peichern"));
    QCOMPARE(fileNameLabel, QStringLiteral("Datei&name:"));
    QCOMPARE(filters, QStringLiteral("CSV-Dateien (*.csv)|Textdateien (*.txt)|"
                                     "Alle Dateien (*.*)"));
}

void StartUpTest::countrySettingsFollowsLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QVariant>("convertData");
    QTest::addColumn<bool>("shown");

    // Each row gives the stored ConvertData value, or an invalid QVariant for none, and whether
    // the Country settings menu must be visible.
    QTest::newRow("German, choice stored") << "de" << QVariant(true) << true;
    QTest::newRow("German, choice stored as no") << "de" << QVariant(false) << true;
    QTest::newRow("German, not asked yet") << "de" << QVariant() << false;
    // Once stored, the choice can be changed in every language.
    QTest::newRow("English, choice stored") << "en" << QVariant(true) << true;
}

void StartUpTest::countrySettingsFollowsLanguage()
{
    QFETCH(QString, code);
    QFETCH(QVariant, convertData);
    QFETCH(bool, shown);

    storeLanguage(code);
    // Only a valid value is written, so the "not asked yet" row leaves the key absent.
    if (convertData.isValid())
        QSettings().setValue(SettingsKeys::ConvertData, convertData);
    UiScript script;
    // Starts opposite the expectation, so a step that never ran fails the comparison.
    bool visible = !shown;
    bool checked = false;
    script.then("main window", [&] {
        MainWindow *window = UiScript::visibleMainWindow();
        if (!window)
            return false;
        visible = window->findChild<QMenu *>(QStringLiteral("menuCountrySettings"))
                      ->menuAction()
                      ->isVisible();
        auto *convert = window->findChild<QAction *>(QStringLiteral("actionConvertCsvData"));
        checked = convert->isChecked();
        window->close();
        return true;
    });
    int status = -1;
    QVERIFY(run(script, status));

    QCOMPARE(visible, shown);
    if (shown)
        QCOMPARE(checked, convertData.toBool());
    // Building the window restores the check mark without writing it back.
    QSettings settings;
    // An absent key must stay absent after the window is built, and toBool gives false for absent
    // as well as stored false.
    QCOMPARE(settings.contains(SettingsKeys::ConvertData), convertData.isValid());
    QCOMPARE(settings.value(SettingsKeys::ConvertData).toBool(), convertData.toBool());
}

void StartUpTest::helpOpensPageOfChosenLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("German") << "de";
    QTest::newRow("English") << "en";
}

void StartUpTest::helpOpensPageOfChosenLanguage()
{
    QFETCH(QString, code);

    storeLanguage(code);
    // Help pages are then looked up beside the built program.
    setProgramFolder(builtProgramFolder());
    UrlCatcher catcher;
    // openUrl now calls catcher's open slot for file URLs instead of starting a viewer. The
    // handler and program folder are undone before QVERIFY, which would return early and leave
    // them set for later tests.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    UiScript script;
    script.then("main window", [&] {
        MainWindow *window = UiScript::visibleMainWindow();
        if (!window)
            return false;
        window->findChild<QAction *>(QStringLiteral("actionHelp"))->trigger();
        window->close();
        return true;
    });
    int status = -1;
    const bool finished = run(script, status);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    setProgramFolder(QString());
    QVERIFY(finished);

    // Found beside the program, not in the working directory the test moved into.
    const QUrl expected = QUrl::fromLocalFile(
        builtProgramFolder() + QStringLiteral("/Help/VarnholtSolarQuillonHelp_%1.html").arg(code));
    // Exactly one URL is expected, so a second open call would fail the comparison.
    QCOMPARE(catcher.urls, QList<QUrl>({expected}));
}

void StartUpTest::aboutShowsNameAndVersion_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");

    QTest::newRow("English") << "en"
                             << "About Raduz Lumadex";
    QTest::newRow("German") << "de"
                            << "Über Raduz Lumadex";
}

void StartUpTest::aboutShowsNameAndVersion()
{
    QFETCH(QString, code);
    QFETCH(QString, title);

    storeLanguage(code);
    UiScript script;
    QPointer<MainWindow> window;
    QString shownTitle, shownText;
    bool overWindow = false;
    script.then("main window", [&] {
        window = UiScript::visibleMainWindow();
        if (!window)
            return false;
        UiScript::triggerLater(window, "actionAbout");
        return true;
    });
    script.then("About box", [&] {
        auto *box = UiScript::modal<QMessageBox>();
        if (!box)
            return false;
        shownTitle = box->windowTitle();
        shownText = box->text();
        // The box must be parented to the window, so it opens over it.
        overWindow = box->parentWidget() == window;
        box->accept();
        return true;
    });
    script.then("window closed", [&] {
        if (QApplication::activeModalWidget() || !window)
            return false;
        window->close();
        return true;
    });
    int status = -1;
    QVERIFY(run(script, status));

    QCOMPARE(shownTitle, title);
    QCOMPARE(shownText, QStringLiteral("Raduz Lumadex\n\n 1.0.5\n"));
    QVERIFY(overWindow);
}

void StartUpTest::startedFromAnotherFolder_data()
{
    QTest::addColumn<QString>("stored");

    // "@" stands for the program's folder.
    QTest::newRow("relative, as stored from a working directory")
        << "Translations/raduzlumadex_de.qm";
    QTest::newRow("absolute, beside the program") << "@/Translations/raduzlumadex_de.qm";
    QTest::newRow("absolute, where the program was before")
        << "/opt/earlier/Translations/raduzlumadex_de.qm";
}

// A desktop launcher starts the program in the home folder: the stored language is used
// without asking again, and Change Language offers it as the current choice.
void StartUpTest::startedFromAnotherFolder()
{
    QFETCH(QString, stored);

    // With the working folder's catalogues gone, a catalogue can only come from the program
    // folder.
    QVERIFY(QDir(SettingsKeys::TranslationsDirectory).removeRecursively());
    setProgramFolder(builtProgramFolder());
    // "@/Translations/…" becomes the built bin folder's absolute path.
    stored.replace(QLatin1Char('@'), builtProgramFolder());
    QSettings settings;
    settings.setValue(SettingsKeys::DialogLanguageFilePath, stored);
    settings.setValue(SettingsKeys::DialogLanguageIso639Code, QStringLiteral("de"));
    // sync writes the values out before the start-up reads its own QSettings.
    settings.sync();

    UiScript script;
    bool firstDialog = false;
    QPointer<MainWindow> window;
    QString shownMenu, preselected;
    script.then("main window", [&] {
        // A dialog here means the stored choice was not used; it is rejected so the cycle ends,
        // the later steps let themselves through, and QVERIFY(!firstDialog) reports the cause.
        firstDialog = firstDialog || UiScript::modal<DialogLanguage>();
        if (firstDialog) {
            UiScript::modal<DialogLanguage>()->reject();
            return true;
        }
        window = UiScript::visibleMainWindow();
        if (!window)
            return false;
        shownMenu = text(window, "menuFile", "title");
        UiScript::triggerLater(window, "actionChangeLanguage");
        return true;
    });
    script.then("language dialog", [&] {
        if (firstDialog)
            return true;
        auto *dialog = UiScript::modal<DialogLanguage>();
        if (!dialog)
            return false;
        preselected =
            dialog->findChild<QComboBox *>(QStringLiteral("languageCombo"))->currentText();
        dialog->reject();
        return true;
    });
    script.then("window closed", [&] {
        if (firstDialog)
            return true;
        if (QApplication::activeModalWidget() || !window)
            return false;
        window->close();
        return true;
    });
    int status = -1;
    const bool finished = run(script, status);
    // Unset before QVERIFY so an early return cannot leave it set for later tests.
    setProgramFolder(QString());
    QVERIFY(finished);

    QVERIFY(!firstDialog);
    QCOMPARE(status, 0);
    QCOMPARE(shownMenu, QStringLiteral("&Datei"));
    // The stored language must be the preselected entry when the dialog opens.
    QCOMPARE(preselected, QStringLiteral("Deutsch"));
}

// Message boxes have no title of their own; the title bar then shows the application's
// display name, which must be the product's name, not the one the settings are kept under.
void StartUpTest::dialogsCarryProductName()
{
    // The display name differs from the application name; the settings file is named after the
    // latter, as the next checks show.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Raduz Lumadex"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Varnholt Raduz Quillon"));
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Varnholt"));
    // The settings path must contain the application name, not the display name.
    QVERIFY(QSettings().fileName().contains(QStringLiteral("Varnholt Raduz Quillon")));

    storeLanguage(QStringLiteral("en"));
    UiScript script;
    QPointer<MainWindow> window;
    QString title = QStringLiteral("<none>");
    script.then("main window", [&] {
        window = UiScript::visibleMainWindow();
        if (!window)
            return false;
        // The restart question, one of the boxes without a title of their own.
        UiScript::triggerLater(window, "actionChangeLanguage");
        return true;
    });
    script.then("language dialog", [&] {
        auto *dialog = UiScript::modal<DialogLanguage>();
        return dialog && chooseLanguage(dialog, QStringLiteral("en"));
    });
    script.then("restart question", [&] {
        auto *box = UiScript::modal<QMessageBox>();
        if (!box)
            return false;
        title = box->windowTitle();
        return click(box, QMessageBox::No);
    });
    script.then("window closed", [&] {
        if (QApplication::activeModalWidget() || !window)
            return false;
        window->close();
        return true;
    });
    int status = -1;
    QVERIFY(run(script, status));
    // Empty, so the title bar shows the display name above.
    QCOMPARE(title, QString());
}

// Runs the slots in their declared order, each _data row once, with init before and cleanup after
// every run.
QTEST_MAIN(StartUpTest)
#include "tst_startup.moc"
