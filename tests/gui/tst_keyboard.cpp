// SPDX-License-Identifier: GPL-3.0-or-later
#include "buttonshortcut.h"
#include "outputview.h"
#include "windowharness.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

#include <memory>

// The window without a mouse: mnemonics in every catalogue, the desktop's standard keys, and
// keys that act on the buttons only while those are shown.
class KeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mnemonics_data();
    void mnemonics();
    void standardShortcuts_data();
    void standardShortcuts();
    void saveKeyOnlyWithSomethingToSave();
    void escapeCancelsDownload();
    void paneShowsFocus();
    void focusShowsFromTheStart();
    void mnemonicsReachTabsAndFilter_data();
    void mnemonicsReachTabsAndFilter();

private:
    static void activate(QWidget *window);

    QTemporaryDir emptySysfs;
    std::unique_ptr<QTranslator> catalogue;
};

void KeyboardTest::initTestCase()
{
    initWindowTests(emptySysfs.path());
}

void KeyboardTest::init()
{
    QSettings().clear();
    QLocale::setDefault(QLocale(QLocale::English));
}

void KeyboardTest::cleanup()
{
    if (catalogue)
        QCoreApplication::removeTranslator(catalogue.get());
    catalogue.reset();
}

void KeyboardTest::activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void KeyboardTest::mnemonics_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("fileMenu");

    QTest::newRow("English") << "raduzlumadex_en.qm"
                             << "&File";
    QTest::newRow("German") << "raduzlumadex_de.qm"
                            << "&Datei";
}

// Alt and the underlined letter reach every entry: each text has a mnemonic, and no two share
// one in a menu, nor among the menu bar's titles, the window's buttons, its tabs and the
// labels of its fields.
void KeyboardTest::mnemonics()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, fileMenu);

    this->catalogue = std::make_unique<QTranslator>();
    QVERIFY(
        this->catalogue->load(QStringLiteral(LUMADEX_BINARY_DIR "/bin/Translations/") + catalogue));
    QVERIFY(QCoreApplication::installTranslator(this->catalogue.get()));
    MainWindow window;
    QCOMPARE(window.findChild<QMenu *>("menuFile")->title(), fileMenu);

    auto checkUnique = [](const QString &scope, const QStringList &texts) {
        QList<QKeySequence> keys;
        for (const QString &text : texts) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            QVERIFY2(!key.isEmpty(), qPrintable(scope + ": no mnemonic in " + text));
            QVERIFY2(!keys.contains(key), qPrintable(scope + ": mnemonic used twice: " + text));
            keys.append(key);
        }
    };

    const QList<QMenu *> menus = window.findChildren<QMenu *>();
    QVERIFY(menus.size() >= 4);
    for (QMenu *menu : menus) {
        QStringList entries;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                entries.append(action->text());
        }
        QVERIFY2(!entries.isEmpty(), qPrintable(menu->objectName()));
        checkUnique(menu->objectName(), entries);
        if (QTest::currentTestFailed())
            return;
    }

    QStringList windowWide;
    for (QAction *action : window.menuBar()->actions())
        windowWide.append(action->text());
    // Buttons without a text (the toolkit's own arrows and corner buttons) have no letter to
    // give; every button with a text needs one.
    int labelled = 0;
    for (QAbstractButton *button : window.centralWidget()->findChildren<QAbstractButton *>()) {
        if (button->text().isEmpty())
            continue;
        windowWide.append(button->text());
        ++labelled;
    }
    QVERIFY(labelled >= 4);
    auto *tabs = window.findChild<QTabWidget *>("outputTabs");
    QCOMPARE(tabs->count(), 2);
    for (int tab = 0; tab < tabs->count(); ++tab)
        windowWide.append(tabs->tabText(tab));
    int fieldLabels = 0;
    for (QLabel *label : window.centralWidget()->findChildren<QLabel *>()) {
        if (!label->buddy())
            continue;
        windowWide.append(label->text());
        ++fieldLabels;
    }
    QVERIFY(fieldLabels >= 1);
    checkUnique(QStringLiteral("window"), windowWide);
}

void KeyboardTest::standardShortcuts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("key");

    QTest::newRow("Help") << "actionHelp" << int(QKeySequence::HelpContents);
    QTest::newRow("Exit") << "actionExit" << int(QKeySequence::Quit);
    QTest::newRow("Refresh Ports") << "actionRefreshPorts" << int(QKeySequence::Refresh);
    QTest::newRow("Open") << "actionOpenFile" << int(QKeySequence::Open);
}

void KeyboardTest::standardShortcuts()
{
    QFETCH(QString, action);
    QFETCH(int, key);

    MainWindow window;
    const auto standard = QKeySequence::StandardKey(key);
    QList<QKeySequence> expected = QKeySequence::keyBindings(standard);
    // The Windows scheme (the one tests run with) has no key for quitting: Ctrl+Q stands in.
    if (expected.isEmpty() && standard == QKeySequence::Quit)
        expected = {QKeySequence(Qt::CTRL | Qt::Key_Q)};
    QVERIFY(!expected.isEmpty());
    QCOMPARE(window.findChild<QAction *>(action)->shortcuts(), expected);
}

void KeyboardTest::saveKeyOnlyWithSomethingToSave()
{
    WindowHarness harness;
    activate(harness.window.get());

    QList<QKeySequence> bound;
    for (ButtonShortcut *shortcut : harness.window->findChildren<ButtonShortcut *>()) {
        if (shortcut->button() == harness.child<QPushButton>("saveBtn"))
            bound.append(shortcut->key());
    }
    QCOMPARE(bound, QKeySequence::keyBindings(QKeySequence::Save).mid(0, 1));

    // Nothing downloaded yet: the key opens no dialog.
    harness.answerer.expect(ModalAnswerer::cancelFileDialog());
    QTest::keySequence(harness.window.get(), QKeySequence::Save);
    QCoreApplication::processEvents();
    QCOMPARE(harness.answerer.pending(), 1);
    harness.answerer.clear();

    QVERIFY(harness.downloadReply("1.5,2.25\r\n", ModalAnswerer::cancelFileDialog()));
    activate(harness.window.get());
    harness.answerer.clear();
    harness.answerer.expect(ModalAnswerer::cancelFileDialog());
    QTest::keySequence(harness.window.get(), QKeySequence::Save);
    QCOMPARE(harness.answerer.pending(), 0);
    QCOMPARE(harness.answerer.seen().size(), 1);
    QCOMPARE(harness.answerer.seen().first().className, QStringLiteral("QFileDialog"));
}

void KeyboardTest::escapeCancelsDownload()
{
    WindowHarness harness;
    activate(harness.window.get());

    // Idle, the key does nothing.
    QTest::keyClick(harness.window.get(), Qt::Key_Escape);
    QVERIFY(!harness.window->isDownloading());
    QVERIFY(harness.child<QPushButton>("downloadBtn")->isVisible());

    harness.clickDownload();
    QVERIFY(harness.waitForCommands());
    QVERIFY(harness.window->isDownloading());
    QTest::keyClick(harness.window.get(), Qt::Key_Escape);
    QTRY_VERIFY(!harness.window->isDownloading());
    QVERIFY(harness.child<QPushButton>("downloadBtn")->isVisible());
    QVERIFY(!harness.child<QPushButton>("cancelBtn")->isVisible());
    QCOMPARE(harness.answerer.seen().size(), 0);
}

void KeyboardTest::paneShowsFocus()
{
    MainWindow window;
    activate(&window);
    auto *pane = window.findChild<OutputView *>("outputTextEdit");
    QVERIFY(pane);
    QVERIFY(pane->focusPolicy() & Qt::TabFocus);
    const QImage unfocused = pane->viewport()->grab().toImage();
    pane->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(pane->hasFocus());
    // The pane has no text cursor, so the focus must change what it shows.
    QTRY_VERIFY(pane->viewport()->grab().toImage() != unfocused);
}

// A keyboard user sees where the keys go before pressing Tab: the widget that has the focus when
// the window opens is drawn as focused.
void KeyboardTest::focusShowsFromTheStart()
{
    MainWindow window;
    activate(&window);
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QVERIFY(window.isAncestorOf(focused));
    QCOMPARE(focused, window.findChild<QWidget *>("comPorts"));
    const QImage withFocus = focused->grab().toImage();
    focused->clearFocus();
    QTRY_VERIFY(!focused->hasFocus());
    QVERIFY(focused->grab().toImage() != withFocus);
}

void KeyboardTest::mnemonicsReachTabsAndFilter_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("English") << "raduzlumadex_en.qm";
    QTest::newRow("German") << "raduzlumadex_de.qm";
}

// Alt and a tab's letter shows the tab; Alt and the filter's letter puts the keys into the
// filter field.
void KeyboardTest::mnemonicsReachTabsAndFilter()
{
    QFETCH(QString, catalogue);
    this->catalogue = std::make_unique<QTranslator>();
    QVERIFY(
        this->catalogue->load(QStringLiteral(LUMADEX_BINARY_DIR "/bin/Translations/") + catalogue));
    QVERIFY(QCoreApplication::installTranslator(this->catalogue.get()));

    MainWindow window;
    activate(&window);
    auto *tabs = window.findChild<QTabWidget *>("outputTabs");
    QCOMPARE(tabs->currentIndex(), 0);
    QTest::keySequence(&window, QKeySequence::mnemonic(tabs->tabText(1)));
    QTRY_COMPARE(tabs->currentIndex(), 1);
    QTest::keySequence(&window, QKeySequence::mnemonic(tabs->tabText(0)));
    QTRY_COMPARE(tabs->currentIndex(), 0);

    // The filter shows once there is a table.
    QVERIFY(window.openDataFile(
        QStringLiteral(LUMADEX_SOURCE_DIR "/tools/testersim/sample-results.txt")));
    auto *filter = window.findChild<QLineEdit *>("tableFilterEdit");
    auto *label = window.findChild<QLabel *>("tableFilterLabel");
    QVERIFY(label);
    QCOMPARE(label->buddy(), filter);
    QTest::keySequence(&window, QKeySequence::mnemonic(tabs->tabText(1)));
    QTRY_VERIFY(filter->isVisible());
    QTest::keySequence(&window, QKeySequence::mnemonic(label->text()));
    QTRY_VERIFY(filter->hasFocus());
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
