// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialoglanguage.h"
#include "settingskeys.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

// The language dialog: its form, which catalogues it lists, which one it preselects and what
// its buttons store. The system language is German throughout (see initMain).
class DialogLanguageTest : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it creates the application object.
    static void initMain();

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form_data();
    void form();
    void layout();
    void listing_data();
    void listing();
    void missingFolderListsNothing();
    void itemData();
    void languageNamesInTheirOwnTongue();
    void preselection_data();
    void preselection();
    void okStoresChoice();
    void okWithoutEntriesStoresEmptyStrings();
    void cancelStoresNothing();

private:
    // Each test's catalogues live in a Translations folder inside a fresh temporary folder made by
    // init().
    QString catalogueFolder() const { return folder->path() + QStringLiteral("/Translations"); }
    void createFiles(const QStringList &names);
    static QStringList itemTexts(const DialogLanguage &dialog);
    static QComboBox *combo(const DialogLanguage &dialog);

    // Recreated by init() and dropped by cleanup(), which deletes the folder, so no test sees
    // another's files.
    std::unique_ptr<QTemporaryDir> folder;
};

void DialogLanguageTest::initMain()
{
    // QLocale::system() reads the environment once, so this has to come before the
    // application object; the catalogues need not match any installed system locale.
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LANG", "de_DE.UTF-8");
}

void DialogLanguageTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Varnholt"));
    QCoreApplication::setApplicationName(QStringLiteral("Varnholt Raduz Quillon"));
    // Fails early if the environment from initMain did not take, since the preselection rows rely
    // on German being the system language.
    QCOMPARE(QLocale::system().language(), QLocale::German);
}

void DialogLanguageTest::init()
{
    // Each test starts with no stored language choice.
    QSettings().clear();
    // The default locale is English, so only the system locale is German; the dialog's
    // preselection must follow the system one.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    // The catalogue folder exists but stays empty until a test calls createFiles.
    QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("Translations")));
}

void DialogLanguageTest::cleanup()
{
    QSettings().clear();
    folder.reset();
}

// Names ending in a slash become folders, all others empty files; these tests need no catalogue
// content, only names.
void DialogLanguageTest::createFiles(const QStringList &names)
{
    for (const QString &name : names) {
        const QString path = catalogueFolder() + QLatin1Char('/') + name;
        if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        QFile file(path);
        // A failure reports the file system's reason.
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    }
}

// Found by object name, as the form rows require; it is null when missing, which the callers do
// not check.
QComboBox *DialogLanguageTest::combo(const DialogLanguage &dialog)
{
    return dialog.findChild<QComboBox *>(QStringLiteral("languageCombo"));
}

QStringList DialogLanguageTest::itemTexts(const DialogLanguage &dialog)
{
    QStringList texts;
    for (int i = 0; i < combo(dialog)->count(); ++i)
        texts.append(combo(dialog)->itemText(i));
    return texts;
}

// Each row names an object, the class it must be and the object name of its parent, empty for the
// dialog itself.
void DialogLanguageTest::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");

    QTest::newRow("dialog") << "DialogLanguage"
                            << "DialogLanguage"
                            << "";
    QTest::newRow("layout") << "verticalLayout"
                            << "QVBoxLayout"
                            << "DialogLanguage";
    QTest::newRow("combo box") << "languageCombo"
                               << "QComboBox"
                               << "DialogLanguage";
    QTest::newRow("buttons") << "buttonBox"
                             << "QDialogButtonBox"
                             << "DialogLanguage";
}

void DialogLanguageTest::form()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);

    DialogLanguage dialog(catalogueFolder());
    // findChild searches only children, so the dialog's own row is matched against its object
    // name.
    QObject *object = name == dialog.objectName() ? &dialog : dialog.findChild<QObject *>(name);
    QVERIFY(object);
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
    // An object without a parent compares as an empty name.
    QCOMPARE(object->parent() ? object->parent()->objectName() : QString(), parentName);
}

// The form's fixed geometry: the dialog's size and title, and a vertical layout holding the combo
// box, an expanding spacer and centred OK and Cancel buttons, in that order.
void DialogLanguageTest::layout()
{
    DialogLanguage dialog(catalogueFolder());
    QCOMPARE(dialog.size(), QSize(303, 88));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Please choose a language"));

    auto *box = qobject_cast<QVBoxLayout *>(dialog.layout());
    QVERIFY(box);
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemAt(0)->widget(), combo(dialog));
    QSpacerItem *spacer = box->itemAt(1)->spacerItem();
    QVERIFY(spacer);
    QCOMPARE(spacer->sizeHint(), QSize(20, 40));
    QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QCOMPARE(box->itemAt(2)->widget(), buttons);
    QCOMPARE(buttons->orientation(), Qt::Horizontal);
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QVERIFY(buttons->centerButtons());
}

// files are created in the folder, texts are the combo's items in order, and listed gives the file
// behind each item in the same order.
void DialogLanguageTest::listing_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("German and English")
        << QStringList({"raduzlumadex_de.qm", "raduzlumadex_en.qm"})
        << QStringList({"Deutsch", "English"})
        << QStringList({"raduzlumadex_de.qm", "raduzlumadex_en.qm"});
    // Files starting with qt_, qt_help_ among them, belong to the toolkit and are not listed.
    QTest::newRow("toolkit catalogues left out")
        << QStringList({"qt_de.qm", "qt_help_de.qm", "raduzlumadex_nl.qm"})
        << QStringList({"Nederlands"}) << QStringList({"raduzlumadex_nl.qm"});
    // The toolkit check is case-sensitive, so Qt_fr.qm is listed.
    QTest::newRow("only lower-case qt_ is the toolkit's")
        << QStringList({"Qt_fr.qm"}) << QStringList({"Français"}) << QStringList({"Qt_fr.qm"});
    // Items follow file names compared without case, A_nl before b_fr before c_de, not the order
    // of the language names.
    QTest::newRow("name order ignores case") << QStringList({"b_fr.qm", "A_nl.qm", "c_de.qm"})
                                             << QStringList({"Nederlands", "Français", "Deutsch"})
                                             << QStringList({"A_nl.qm", "b_fr.qm", "c_de.qm"});
    // Only files ending in .qm are listed; a folder named like a catalogue is skipped as well.
    QTest::newRow("other files and folders ignored")
        << QStringList({"notes.txt", "raduzlumadex_de.qm.bak", "folder_es.qm/", "x_it.qm"})
        << QStringList({"Italiano"}) << QStringList({"x_it.qm"});
    // Two catalogues of one language each get an item.
    QTest::newRow("same language twice")
        << QStringList({"a_de.qm", "b_de.qm"}) << QStringList({"Deutsch", "Deutsch"})
        << QStringList({"a_de.qm", "b_de.qm"});
    // Only BR, the part just before the suffix, is taken as the code, so the item is named
    // Brezhoneg and not in Portuguese.
    QTest::newRow("code is what precedes the suffix")
        << QStringList({"raduzlumadex_pt_BR.qm"}) << QStringList({"Brezhoneg"})
        << QStringList({"raduzlumadex_pt_BR.qm"});
    // An empty folder gives an empty combo.
    QTest::newRow("empty folder") << QStringList() << QStringList() << QStringList();
}

void DialogLanguageTest::listing()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, listed);

    createFiles(files);
    DialogLanguage dialog(catalogueFolder());
    QCOMPARE(itemTexts(dialog), texts);
    // languageCount() must agree with the number of items.
    QCOMPARE(dialog.languageCount(), texts.size());
    for (int i = 0; i < listed.size(); ++i) {
        // UserRole holds the full path, the folder the dialog was given plus the file name.
        QCOMPARE(combo(dialog)->itemData(i, Qt::UserRole).toString(),
                 catalogueFolder() + QLatin1Char('/') + listed.at(i));
    }
}

// A folder that does not exist is no error: nothing is listed or current, and both selections read
// empty.
void DialogLanguageTest::missingFolderListsNothing()
{
    DialogLanguage dialog(folder->path() + QStringLiteral("/nowhere"));
    QCOMPARE(dialog.languageCount(), 0);
    QCOMPARE(combo(dialog)->currentIndex(), -1);
    QCOMPARE(dialog.selectedFilePath(), QString());
    QCOMPARE(dialog.selectedIso639Code(), QString());
}

void DialogLanguageTest::itemData()
{
    createFiles({"raduzlumadex_en.qm"});
    DialogLanguage dialog(catalogueFolder());
    QCOMPARE(combo(dialog)->itemData(0, Qt::UserRole).toString(),
             catalogueFolder() + QStringLiteral("/raduzlumadex_en.qm"));
    // UserRole + 1 holds the language code, en for raduzlumadex_en.qm; no icon is set.
    QCOMPARE(combo(dialog)->itemData(0, Qt::UserRole + 1).toString(), QStringLiteral("en"));
    QVERIFY(combo(dialog)->itemIcon(0).isNull());
    // The single item is current, so the selected path and code are its own.
    QCOMPARE(dialog.selectedFilePath(), catalogueFolder() + QStringLiteral("/raduzlumadex_en.qm"));
    QCOMPARE(dialog.selectedIso639Code(), QStringLiteral("en"));
}

void DialogLanguageTest::languageNamesInTheirOwnTongue()
{
    // Whatever the interface's language, each is named as its speakers name it.
    createFiles({"raduzlumadex_de.qm", "raduzlumadex_en.qm"});
    // The default locale is German too, and the English catalogue must still read English.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DialogLanguage dialog(catalogueFolder());
    QCOMPARE(itemTexts(dialog), QStringList({"Deutsch", "English"}));
}

void DialogLanguageTest::preselection_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<int>("current");

    // "stored" is relative to the catalogue folder when it starts with "@/", relative to the
    // working directory (the folder above it) otherwise; "listed" names the folder the dialog
    // lists: in full, or relative as the working directory's is.
    QTest::newRow("system language, nothing stored")
        << QStringList({"a_en.qm", "b_de.qm", "c_nl.qm"}) << ""
        << "full" << 1;
    // With nothing stored the German item is chosen, and with no German item the first one.
    QTest::newRow("no entry in the system language") << QStringList({"a_en.qm", "c_nl.qm"}) << ""
                                                     << "full" << 0;
    // Of two German items the later wins, index 2 here.
    QTest::newRow("two in the system language, the later wins")
        << QStringList({"a_de.qm", "b_en.qm", "c_de.qm"}) << ""
        << "full" << 2;
    // A stored path that matches an item beats the system language.
    QTest::newRow("stored path wins over the system language")
        << QStringList({"a_de.qm", "b_en.qm"}) << "@/b_en.qm"
        << "full" << 1;
    // A stored path that matches nothing gives the first item, even though b_de.qm is German.
    QTest::newRow("stored path gone: first, system language not asked")
        << QStringList({"a_en.qm", "b_de.qm"}) << "@/gone_fr.qm"
        << "full" << 0;
    // Paths are compared as the same file, so a ./ inside the stored path still matches.
    QTest::newRow("stored path spelt differently, same file")
        << QStringList({"a_en.qm", "b_de.qm"}) << "@/./b_de.qm"
        << "full" << 1;
    // A relative stored path and a full listed one still match, and so do the other mixes in the
    // next rows.
    QTest::newRow("stored relative, listed in full")
        << QStringList({"a_de.qm", "b_en.qm"}) << "Translations/b_en.qm"
        << "full" << 1;
    QTest::newRow("stored in full, listed relative")
        << QStringList({"a_de.qm", "b_en.qm"}) << "@/b_en.qm"
        << "relative" << 1;
    QTest::newRow("stored relative, listed relative")
        << QStringList({"a_de.qm", "b_en.qm"}) << "Translations/b_en.qm"
        << "relative" << 1;
    // A stored path without .qm still finds b_en.qm.
    QTest::newRow("stored without suffix")
        << QStringList({"a_de.qm", "b_en.qm"}) << "Translations/b_en"
        << "full" << 1;
    // With no items the current index is -1.
    QTest::newRow("nothing to choose") << QStringList() << ""
                                       << "full" << -1;
}

void DialogLanguageTest::preselection()
{
    QFETCH(QStringList, files);
    QFETCH(QString, stored);
    QFETCH(QString, listed);
    QFETCH(int, current);

    createFiles(files);
    // @ becomes the catalogue folder and mid(1) keeps the slash, so @/b_en.qm becomes the folder
    // path plus /b_en.qm.
    if (stored.startsWith(QLatin1String("@/")))
        stored = catalogueFolder() + stored.mid(1);
    // An empty stored value writes no setting at all.
    if (!stored.isEmpty())
        QSettings().setValue(SettingsKeys::DialogLanguageFilePath, stored);
    const QString working = QDir::currentPath();
    // The dialog is built with the temporary folder as working directory, so Translations and
    // Translations/b_en.qm resolve there; the old directory is restored before the comparison,
    // which returns early when it fails.
    QVERIFY(QDir::setCurrent(folder->path()));
    const QString dir =
        listed == QLatin1String("full") ? catalogueFolder() : QStringLiteral("Translations");
    DialogLanguage dialog(dir);
    QVERIFY(QDir::setCurrent(working));
    QCOMPARE(combo(dialog)->currentIndex(), current);
}

void DialogLanguageTest::okStoresChoice()
{
    createFiles({"raduzlumadex_de.qm", "raduzlumadex_en.qm"});
    DialogLanguage dialog(catalogueFolder());
    // Picks raduzlumadex_en.qm, second in name order.
    combo(dialog)->setCurrentIndex(1);
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();

    // OK accepts the dialog and stores the chosen item's full path and code.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QSettings settings;
    QCOMPARE(settings.value(SettingsKeys::DialogLanguageFilePath).toString(),
             catalogueFolder() + QStringLiteral("/raduzlumadex_en.qm"));
    QCOMPARE(settings.value(SettingsKeys::DialogLanguageIso639Code).toString(),
             QStringLiteral("en"));
    // The key names are checked too, so renaming one fails here.
    const QString group = QStringLiteral("CvGui/DialogLanguage");
    QCOMPARE(SettingsKeys::DialogLanguageFilePath, group + QStringLiteral("/FilePath"));
    QCOMPARE(SettingsKeys::DialogLanguageIso639Code, group + QStringLiteral("/Iso639Code"));
}

// Accepting with nothing listed still writes both keys, as empty strings, over the old path.
void DialogLanguageTest::okWithoutEntriesStoresEmptyStrings()
{
    QSettings().setValue(SettingsKeys::DialogLanguageFilePath, QStringLiteral("old.qm"));
    DialogLanguage dialog(catalogueFolder());
    dialog.accept();

    QSettings settings;
    QVERIFY(settings.contains(SettingsKeys::DialogLanguageFilePath));
    QCOMPARE(settings.value(SettingsKeys::DialogLanguageFilePath).toString(), QString());
    QVERIFY(settings.contains(SettingsKeys::DialogLanguageIso639Code));
    QCOMPARE(settings.value(SettingsKeys::DialogLanguageIso639Code).toString(), QString());
}

// Cancel leaves the stored path as it was and writes no code.
void DialogLanguageTest::cancelStoresNothing()
{
    createFiles({"raduzlumadex_de.qm", "raduzlumadex_en.qm"});
    QSettings().setValue(SettingsKeys::DialogLanguageFilePath, QStringLiteral("old.qm"));
    DialogLanguage dialog(catalogueFolder());
    combo(dialog)->setCurrentIndex(1);
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QSettings settings;
    QCOMPARE(settings.value(SettingsKeys::DialogLanguageFilePath).toString(),
             QStringLiteral("old.qm"));
    QVERIFY(!settings.contains(SettingsKeys::DialogLanguageIso639Code));
}

QTEST_MAIN(DialogLanguageTest)
#include "tst_dialoglanguage.moc"
