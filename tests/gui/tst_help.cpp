// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutbox.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "portenumeration.h"
#include "searchfolders.h"
#include "urlcatcher.h"
#include "windowharness.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>
#include <QUrl>

// Help as a desktop without a browser meets it, what the pages name, and the About box's size.
class HelpTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test; initWindowTests gets the path of an empty temporary folder that
    // lives as long as the test object.
    void initTestCase();
    void init();
    void cleanup();

    void pageOpensOnDesktop_data();
    void pageOpensOnDesktop();
    void ownWindowWhenDesktopCannot_data();
    void ownWindowWhenDesktopCannot();
    void noPageAtAllIsSaid();
    void aboutBoxShowsWholeTitle_data();
    void aboutBoxShowsWholeTitle();
    void pagesNameTheWindowsParts_data();
    void pagesNameTheWindowsParts();

private:
    // Copies the help page of each given language from the source tree into the Help folder of the
    // current program folder.
    void layPages(const QStringList &languages);

    QTemporaryDir emptySysfs;
    // Held by pointer so that init can make a new folder for each test and cleanup can delete it,
    // files and all.
    std::unique_ptr<QTemporaryDir> programDir;
    // Receives the URLs that QDesktopServices hands to it once it is registered as the file
    // handler; init empties it before each test.
    UrlCatcher catcher;
};

void HelpTest::initTestCase()
{
    initWindowTests(emptySysfs.path());
}

// Each test starts with cleared settings, no caught URLs and its own empty program folder, so
// pages laid by one row never reach the next.
void HelpTest::init()
{
    QSettings().clear();
    catcher.urls.clear();
    programDir = std::make_unique<QTemporaryDir>();
    QVERIFY(programDir->isValid());
    setProgramFolder(programDir->path());
}

void HelpTest::cleanup()
{
    // Without this, later tests would still route file URLs to the catcher.
    QDesktopServices::unsetUrlHandler("file");
    // The program stops pointing at the folder before reset deletes it.
    setProgramFolder(QString());
    programDir.reset();
    // pageOpensOnDesktop and ownWindowWhenDesktopCannot change the default locale; English is
    // restored for whatever runs next.
    QLocale::setDefault(QLocale(QLocale::English));
}

void HelpTest::layPages(const QStringList &languages)
{
    // A failed QVERIFY here only returns from this helper; the calling test goes on but is already
    // marked failed.
    QVERIFY(QDir(programDir->path()).mkpath("Help"));
    for (const QString &language : languages) {
        // For "de" this gives VarnholtSolarQuillonHelp_de.html.
        const QString name = QString("VarnholtSolarQuillonHelp_%1.html").arg(language);
        QVERIFY(
            QFile::copy(LUMADEX_SOURCE_DIR "/help/" + name, programDir->filePath("Help/" + name)));
    }
}

void HelpTest::pageOpensOnDesktop_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("opened");

    QTest::newRow("German") << "de" << QStringList({"en", "de"}) << "de";
    QTest::newRow("English") << "en" << QStringList({"en", "de"}) << "en";
    // Only en and de pages exist, so the nl locale must fall back to the English page.
    QTest::newRow("a language without a page gets English")
        << "nl" << QStringList({"en", "de"}) << "en";
}

void HelpTest::pageOpensOnDesktop()
{
    QFETCH(QString, language);
    QFETCH(QStringList, pages);
    QFETCH(QString, opened);

    layPages(pages);
    QLocale::setDefault(QLocale(language));
    // With the catcher's open slot as the handler, opening a file URL counts as success, and the
    // window must not open its own help window.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    MainWindow window;
    window.findChild<QAction *>("actionHelp")->trigger();

    const QString page =
        programDir->filePath(QString("Help/VarnholtSolarQuillonHelp_%1.html").arg(opened));
    // Exactly one URL is caught, so the page is opened once and not retried with another language.
    QCOMPARE(catcher.urls, QList<QUrl>({QUrl::fromLocalFile(page)}));
    QVERIFY(!window.findChild<HelpWindow *>());
}

void HelpTest::ownWindowWhenDesktopCannot_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");

    QTest::newRow("German") << "de"
                            << "Hilfe — Raduz Lumadex"
                            << "Prüfgerät anschließen";
    QTest::newRow("English") << "en"
                             << "Help — Raduz Lumadex"
                             << "Connecting the tester";
}

// With no browser (the handler cannot be called, as openUrl fails without a launcher), the
// same page of the interface language shows in a window of the program's own.
void HelpTest::ownWindowWhenDesktopCannot()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, heading);

    layPages({"en", "de"});
    QLocale::setDefault(QLocale(language));
    QDesktopServices::setUrlHandler("file", &catcher, "noSuchSlot");
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *help = window.findChild<QAction *>("actionHelp");
    help->trigger();

    // The help window is a child of the main window, which is why findChild reaches it.
    auto *shown = window.findChild<HelpWindow *>();
    QVERIFY(shown);
    // QTRY_VERIFY polls while events run, since showing may finish only after the trigger returns.
    QTRY_VERIFY(shown->isVisible());
    const QString page =
        programDir->filePath(QString("Help/VarnholtSolarQuillonHelp_%1.html").arg(language));
    QCOMPARE(shown->browser()->source(), QUrl::fromLocalFile(page));
    QCOMPARE(shown->windowTitle(), title);
    // On failure the first 400 characters of the page's text are printed.
    QVERIFY2(shown->browser()->toPlainText().contains(heading),
             qPrintable(shown->browser()->toPlainText().left(400)));

    // Asked again, the same window comes forward instead of a second one.
    shown->close();
    help->trigger();
    // A second trigger after close still leaves one HelpWindow child, now made visible again.
    QCOMPARE(window.findChildren<HelpWindow *>().size(), 1);
    QTRY_VERIFY(shown->isVisible());
}

void HelpTest::noPageAtAllIsSaid()
{
    // No pages were laid, so the Help folder does not exist; the harness clicks Ok on the expected
    // message box.
    WindowHarness harness;
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Ok));
    harness.window->findChild<QAction *>("actionHelp")->trigger();
    QCOMPARE(harness.answerer.seen().size(), 1);
    const ModalAnswerer::Seen box = harness.answerer.seen().first();
    QCOMPARE(box.text, QString("The help page could not be found."));
    // The path appears with native separators, so on Windows it uses backslashes.
    QVERIFY2(box.informativeText.contains(QDir::toNativeSeparators(programDir->path() + "/Help")),
             qPrintable(box.informativeText));
    QCOMPARE(box.icon, int(QMessageBox::Warning));
}

void HelpTest::aboutBoxShowsWholeTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << "About Raduz Lumadex";
    QTest::newRow("German") << "Über Raduz Lumadex";
}

// A window manager draws the title in a larger bold font beside an icon and buttons; the box
// must leave room for all of it, though its own text is short.
void HelpTest::aboutBoxShowsWholeTitle()
{
    QFETCH(QString, title);

    WindowHarness harness;
    int width = 0;
    QString shownTitle;
    // The callback records the box's size and title, then accepts it so the modal loop returns.
    harness.answerer.expect([&](QWidget *modal) {
        width = modal->width();
        shownTitle = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->accept();
    });
    // The window's translation is English here; the German title is measured through the
    // same rule the slot uses.
    QMetaObject::invokeMethod(harness.window.get(), "showAbout");
    QCOMPARE(shownTitle, QString("About Raduz Lumadex"));

    QFont bold = QApplication::font();
    bold.setBold(true);
    const int titleWidth = QFontMetrics(bold).horizontalAdvance(shownTitle);
    // The box must exceed the bold title by at least 150 pixels; a title 200 pixels wide needs a
    // box of at least 350.
    QVERIFY2(width >= titleWidth + 150, qPrintable(QString::number(width)));
    // aboutBoxMinimumWidth is checked directly with each row's title, since only the English title
    // can be shown here.
    QVERIFY(aboutBoxMinimumWidth(title) >= QFontMetrics(bold).horizontalAdvance(title) + 150);
}

void HelpTest::pagesNameTheWindowsParts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("outdated");

    QTest::newRow("English") << "en"
                             << "plugged the adapter in after starting";
    QTest::newRow("German") << "de"
                            << "erst nach dem Programmstart eingesteckt";
}

// Each page names, in the window's own words of its language, the parts a new user looks
// for; and it no longer asks for Refresh Ports after plugging in, which the list does itself.
void HelpTest::pagesNameTheWindowsParts()
{
    QFETCH(QString, language);
    QFETCH(QString, outdated);

    // The page is read from the source tree, not from a laid program folder.
    QFile file(LUMADEX_SOURCE_DIR "/help/VarnholtSolarQuillonHelp_" + language + ".html");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    QVERIFY(!page.contains(outdated));

    QTranslator catalogue;
    QVERIFY(catalogue.load(
        QStringLiteral(LUMADEX_BINARY_DIR "/bin/Translations/raduzlumadex_%1.qm").arg(language)));
    // Installed before the window is built, so the texts read from it come out in the row's
    // language.
    QCoreApplication::installTranslator(&catalogue);
    const auto removeCatalogue =
        qScopeGuard([&catalogue] { QCoreApplication::removeTranslator(&catalogue); });
    MainWindow window;
    const auto tabs = window.findChild<QTabWidget *>("outputTabs");
    const QStringList parts = {
        window.findChild<QAction *>("actionOtherPort")->text(),
        window.findChild<QMenu *>("menuKeptDownloads")->title(),
        window.findChild<QAction *>("actionShowAllDownloads")->text(),
        window.findChild<QAction *>("actionRefreshPorts")->text(),
        tabs->tabText(0),
        tabs->tabText(1),
        window.findChild<QLabel *>("tableFilterLabel")->text(),
    };
    // Taken by value so the edits below leave the list untouched; "&Filter:" would be searched as
    // "Filter".
    for (QString part : parts) {
        part.remove(QLatin1Char('&'));
        if (part.endsWith(QLatin1Char(':')))
            part.chop(1);
        QVERIFY2(page.contains(part), qPrintable(part));
    }
}

// QTEST_MAIN builds the application and runs the private slots in declaration order, with init and
// cleanup around each.
QTEST_MAIN(HelpTest)
#include "tst_help.moc"
