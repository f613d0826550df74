// SPDX-License-Identifier: GPL-3.0-or-later
#include "busyindicator.h"
#include "colourschemes.h"
#include "defaultwindowsize.h"
#include "mainwindow.h"
#include "outputview.h"
#include "portenumeration.h"
#include "settingskeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>

// The window's form, its idle state and what it keeps in the settings store.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test. Test mode moves the standard locations to a test directory, and
    // the two names decide which store every default-constructed QSettings below opens.
    void initTestCase();
    void init();
    void cleanup();

    void objectTree_data();
    void objectTree();
    void texts_data();
    void texts();
    void layoutValues();
    void defaultSize_data();
    void defaultSize();
    void buttonsFitTheirText();
    void menus();
    void idleState();
    void statusBarReadsInEveryScheme_data();
    void statusBarReadsInEveryScheme();
    void chooserTipOnClosedChooser();
    void exitHasAKey();
    void countrySettings_data();
    void countrySettings();
    void convertDataToggledWritesSetting();
    void geometryAndPortSurviveRebuild();
    void exitClosesWindow();
    void statusTipsKeepWindowMessage_data();
    void statusTipsKeepWindowMessage();
    void menuHoverKeepsInstruction();

private:
    // findChild searches all descendants, not only direct children, and returns nullptr when no
    // object of type T has that name; callers dereference the result without checking it.
    template <typename T> T *child(MainWindow &window, const char *name)
    {
        return window.findChild<T *>(QLatin1String(name));
    }

    // Created empty when the test object is built and removed with it; pointing both enumeration
    // roots at it gives the chooser no ports to list.
    QTemporaryDir emptySysfs;
};

// Everything here must be set before the first MainWindow is built, because each window reads the
// store and enumerates ports.
void MainWindowTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName("Varnholt");
    QCoreApplication::setApplicationName("Varnholt Raduz Quillon");
    // No real ports of the test machine end up in the chooser.
    PortEnumeration::setSysfsRoot(emptySysfs.path());
    PortEnumeration::setDeviceRoot(emptySysfs.path());
}

// Runs before every test function. Clearing the store keeps a stored geometry, port or ConvertData
// answer from one test out of the next, and the locale is reset because countrySettings changes
// it.
void MainWindowTest::init()
{
    QSettings().clear();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Clears the store again so values written by a window's destructor do not outlive the test.
void MainWindowTest::cleanup()
{
    QSettings().clear();
}

// One row per object, named after it. The parent column is the QObject parent: tab pages sit under
// the tab widget's internal stacked widget, and horizontalLayout_2 sits under the layout it is
// nested in, not under a widget.
void MainWindowTest::objectTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");

    const struct
    {
        const char *name;
        const char *className;
        const char *parent;
    } rows[] = {
        {"actionExit", "QAction", "MainWindow"},
        {"actionRefreshPorts", "QAction", "MainWindow"},
        {"actionOtherPort", "QAction", "MainWindow"},
        {"actionAbout", "QAction", "MainWindow"},
        {"actionChangeLanguage", "QAction", "MainWindow"},
        {"actionHelp", "QAction", "MainWindow"},
        {"actionConvertCsvData", "QAction", "MainWindow"},
        {"actionOpenFile", "QAction", "MainWindow"},
        {"centralWidget", "QWidget", "MainWindow"},
        {"verticalLayout", "QVBoxLayout", "centralWidget"},
        {"groupBox", "QGroupBox", "centralWidget"},
        {"horizontalLayout", "QHBoxLayout", "groupBox"},
        {"comPorts", "QComboBox", "groupBox"},
        {"cancelBtn", "QPushButton", "groupBox"},
        {"downloadBtn", "QPushButton", "groupBox"},
        {"outputGroupBox", "QGroupBox", "centralWidget"},
        {"verticalLayout_3", "QVBoxLayout", "outputGroupBox"},
        {"outputTabs", "QTabWidget", "outputGroupBox"},
        {"textTab", "QWidget", "qt_tabwidget_stackedwidget"},
        {"outputTextEdit", "OutputView", "textTab"},
        {"tableTab", "QWidget", "qt_tabwidget_stackedwidget"},
        {"resultTable", "ResultTableView", "tableTab"},
        {"horizontalLayout_2", "QHBoxLayout", "verticalLayout_3"},
        {"openBtn", "QPushButton", "outputGroupBox"},
        {"saveBtn", "QPushButton", "outputGroupBox"},
        {"menuBar", "QMenuBar", "MainWindow"},
        {"menuFile", "QMenu", "menuBar"},
        {"menuTools", "QMenu", "menuBar"},
        {"menuCountrySettings", "QMenu", "menuTools"},
        {"menuHelp", "QMenu", "menuBar"},
        {"statusBar", "QStatusBar", "MainWindow"},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.name << row.className << row.parent;
}

// A fresh window is built for each row, so no row depends on another.
void MainWindowTest::objectTree()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);

    MainWindow window;
    QCOMPARE(window.objectName(), QString("MainWindow"));
    // Because the search is recursive, depth does not matter; the exact position is checked
    // through the parent's name.
    QObject *object = window.findChild<QObject *>(name);
    QVERIFY2(object, qPrintable(name));
    // metaObject gives the most derived class, so OutputView and ResultTableView must be those
    // classes and not merely their Qt bases.
    QCOMPARE(QString(object->metaObject()->className()), className);
    QVERIFY(object->parent());
    QCOMPARE(object->parent()->objectName(), parentName);
}

void MainWindowTest::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");

    const struct
    {
        const char *name;
        const char *property;
        const char *text;
    } rows[] = {
        {"MainWindow", "windowTitle", "Raduz Lumadex"},
        {"actionExit", "text", "E&xit"},
        {"actionExit", "toolTip", "Quits the application"},
        {"actionRefreshPorts", "text", "&Refresh Ports"},
        {"actionRefreshPorts", "toolTip", "Refreshes the list of COM ports"},
        {"actionOtherPort", "text", "&Other Port…"},
        {"actionOtherPort", "toolTip", "Uses a port given by its device path"},
        {"actionAbout", "text", "&About"},
        {"actionAbout", "toolTip", "Shows version information about Raduz Lumadex"},
        {"actionChangeLanguage", "text", "&Change Language..."},
        {"actionChangeLanguage", "toolTip", "Change the language used in this application"},
        {"actionHelp", "text", "&Help"},
        {"actionHelp", "toolTip", "Shows documentation"},
        {"actionConvertCsvData", "text", "&Convert CSV Data"},
        {"actionOpenFile", "text", "&Open…"},
        {"actionOpenFile", "toolTip", "Opens a saved file of results in the Text and Table views"},
        {"groupBox", "title", "Device Connection"},
        {"cancelBtn", "text", "&Cancel"},
        {"downloadBtn", "text", "&Download"},
        {"outputGroupBox", "title", "Downloaded Output"},
        {"openBtn", "text", "&Open"},
        {"saveBtn", "text", "&Save"},
        {"menuFile", "title", "&File"},
        {"menuTools", "title", "&Tools"},
        {"menuCountrySettings", "title", "Country &Settings"},
        {"menuHelp", "title", "&Help"},
    };
    // addRow formats names such as "actionExit toolTip", keeping rows distinct when one object has
    // several properties.
    for (const auto &row : rows)
        QTest::addRow("%s %s", row.name, row.property) << row.name << row.property << row.text;
}

void MainWindowTest::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, property);
    QFETCH(QString, text);

    MainWindow window;
    // findChild never returns the object it is called on, so the window itself is picked by name.
    QObject *object = name == "MainWindow" ? &window : window.findChild<QObject *>(name);
    QVERIFY(object);
    // An unknown property gives an invalid QVariant whose string is empty, so a misspelt property
    // fails the comparison instead of crashing.
    QCOMPARE(object->property(qPrintable(property)).toString(), text);
}

void MainWindowTest::layoutValues()
{
    // init has cleared the store, so no geometry is restored.
    MainWindow window;
    // No geometry is stored: the size that suits the screen.
    QCOMPARE(window.size(),
             DefaultWindowSize::forScreen(window.screen()->availableGeometry().size()));

    // These three layouts share spacing and margins; horizontalLayout_2 is checked for spacing
    // only.
    for (const char *name : {"verticalLayout", "horizontalLayout", "verticalLayout_3"}) {
        auto *layout = window.findChild<QLayout *>(name);
        QVERIFY(layout);
        QCOMPARE(layout->spacing(), 6);
        QCOMPARE(layout->contentsMargins(), QMargins(11, 11, 11, 11));
    }
    QCOMPARE(window.findChild<QLayout *>("horizontalLayout_2")->spacing(), 6);

    QCOMPARE(window.findChild<QWidget *>("comPorts")->minimumSize(), QSize(100, 0));

    QVERIFY(child<QGroupBox>(window, "groupBox")->isFlat());
    QVERIFY(child<QGroupBox>(window, "outputGroupBox")->isFlat());
    // Read-only: typing into the pane changes nothing.
    auto *pane = child<OutputView>(window, "outputTextEdit");
    // Key presses go straight to the pane; because it is read-only, nothing is inserted.
    QTest::keyClicks(pane, "typed");
    QVERIFY(pane->toPlainText().isEmpty());

    // Button rows: comPorts, spacer, cancel, download; spacer, open, save.
    auto *row = window.findChild<QHBoxLayout *>("horizontalLayout");
    QCOMPARE(row->count(), 4);
    QCOMPARE(row->itemAt(0)->widget()->objectName(), QString("comPorts"));
    QVERIFY(row->itemAt(1)->spacerItem());
    QCOMPARE(row->itemAt(1)->spacerItem()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(row->itemAt(2)->widget()->objectName(), QString("cancelBtn"));
    QCOMPARE(row->itemAt(3)->widget()->objectName(), QString("downloadBtn"));
    auto *lower = window.findChild<QHBoxLayout *>("horizontalLayout_2");
    QCOMPARE(lower->count(), 3);
    QVERIFY(lower->itemAt(0)->spacerItem());
    QCOMPARE(lower->itemAt(1)->widget()->objectName(), QString("openBtn"));
    QCOMPARE(lower->itemAt(2)->widget()->objectName(), QString("saveBtn"));
}

// The rows imply an allowance of 16 in width and 40 in height: 916x640 is the smallest area that
// keeps 900x600, 1024x570 leaves 530 in height, 800x480 gives 784x440, and an empty area still
// gives 1x1.
void MainWindowTest::defaultSize_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("large screen") << QSize(1920, 1050) << QSize(900, 600);
    QTest::newRow("just enough") << QSize(916, 640) << QSize(900, 600);
    QTest::newRow("1280x800 with a panel") << QSize(1280, 770) << QSize(900, 600);
    QTest::newRow("1024x600 with a panel") << QSize(1024, 570) << QSize(900, 530);
    QTest::newRow("800x480 netbook") << QSize(800, 480) << QSize(784, 440);
    QTest::newRow("nothing available") << QSize(0, 0) << QSize(1, 1);
}

// The window at its first start is about 900 by 600, but never larger than the screen with
// the window's frame around it.
void MainWindowTest::defaultSize()
{
    // A pure function of the available size, so no window is needed.
    QFETCH(QSize, available);
    QFETCH(QSize, expected);
    QCOMPARE(DefaultWindowSize::forScreen(available), expected);
}

// With a larger font, a button's text is not cut: no button is narrower than its text needs,
// however narrow the window is made.
void MainWindowTest::buttonsFitTheirText()
{
    QFont large = QApplication::font();
    // 1.6 times the point size; a 10-point font becomes 16 points.
    large.setPointSizeF(large.pointSizeF() * 1.6);
    const QFont original = QApplication::font();
    QApplication::setFont(large);
    // The guard restores the font on every exit, including the early return of a failed QVERIFY,
    // so later tests see the normal font.
    const auto restore = qScopeGuard([&original] { QApplication::setFont(original); });

    MainWindow window;
    // These buttons are hidden while idle (see idleState), so they are shown here to get a
    // laid-out width as well.
    for (const char *name : {"cancelBtn", "openBtn", "saveBtn"})
        child<QPushButton>(window, name)->show();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Asking for a 1-pixel width leaves the layout's minimum size to decide the real width.
    window.resize(1, window.height());
    // Confirms the window really shrank below its default width, so the buttons are tested under
    // pressure.
    QTRY_VERIFY(window.width() < 600);
    for (const char *name : {"cancelBtn", "downloadBtn", "openBtn", "saveBtn"}) {
        auto *button = child<QPushButton>(window, name);
        // Retried until the timeout, because the layout settles through posted events after the
        // resize.
        QTRY_VERIFY2(button->width() >= button->sizeHint().width(), name);
    }
}

void MainWindowTest::menus()
{
    MainWindow window;
    // A submenu's entry is listed by the submenu's object name; separators have no object name and
    // appear as empty strings.
    auto names = [](const QList<QAction *> &actions) {
        QStringList result;
        for (QAction *action : actions)
            result << (action->menu() ? action->menu()->objectName() : action->objectName());
        return result;
    };
    QCOMPARE(names(child<QMenuBar>(window, "menuBar")->actions()),
             QStringList({"menuFile", "menuTools", "menuHelp"}));
    // Open, Kept Downloads, Add File, a separator, the report's two, a separator, Exit.
    QCOMPARE(names(child<QMenu>(window, "menuFile")->actions()),
             QStringList({"actionOpenFile", "menuKeptDownloads", "actionAddFile", "",
                          "actionCreateReport", "actionExportToExcel", "", "actionExit"}));
    // Indices 3 and 6 are the empty names in the list above, checked here as real separators.
    QVERIFY(child<QMenu>(window, "menuFile")->actions().at(3)->isSeparator());
    QVERIFY(child<QMenu>(window, "menuFile")->actions().at(6)->isSeparator());
    QCOMPARE(names(child<QMenu>(window, "menuKeptDownloads")->actions()),
             QStringList({"actionShowAllDownloads"}));
    QCOMPARE(names(child<QMenu>(window, "menuTools")->actions()),
             QStringList({"actionRefreshPorts", "actionOtherPort", "actionChangeLanguage",
                          "menuCountrySettings"}));
    QCOMPARE(names(child<QMenu>(window, "menuCountrySettings")->actions()),
             QStringList({"actionConvertCsvData"}));
    QCOMPARE(names(child<QMenu>(window, "menuHelp")->actions()),
             QStringList({"actionHelp", "actionAbout"}));
    // With an empty store, the action starts unchecked.
    auto *convert = child<QAction>(window, "actionConvertCsvData");
    QVERIFY(convert->isCheckable());
    QVERIFY(!convert->isChecked());
}

void MainWindowTest::idleState()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(child<QPushButton>(window, "downloadBtn")->isVisible());
    QVERIFY(!child<QPushButton>(window, "cancelBtn")->isVisible());
    QVERIFY(!child<QPushButton>(window, "openBtn")->isVisible());
    QVERIFY(!child<QPushButton>(window, "saveBtn")->isVisible());
    // Idle means only Download is shown, and the window does not report a download in progress.
    QVERIFY(!window.isDownloading());

    QStatusBar *status = window.statusBar();
    QCOMPARE(status->currentMessage(), QString("Please select a port and connect your device"));
    QCOMPARE(status->minimumHeight(), 30);

    // Without a name, findChild returns the first BusyIndicator found among the descendants.
    auto *progress = window.findChild<BusyIndicator *>();
    QVERIFY(progress);
    QVERIFY(!progress->isVisible());
    QCOMPARE(progress->maximumHeight(), 15);
    QCOMPARE(progress->maximumWidth(), 100);

    QVERIFY(!window.windowIcon().isNull());
    // value(0) gives an empty QSize if the icon lists no sizes, so an icon without a 32x32 first
    // size fails here.
    QCOMPARE(window.windowIcon().availableSizes().value(0), QSize(32, 32));
}

void MainWindowTest::statusBarReadsInEveryScheme_data()
{
    // Light or dark palette for the bar at the moment it is checked.
    QTest::addColumn<bool>("dark");
    // Whether the scheme changes while the window is open, as when the desktop switches.
    QTest::addColumn<bool>("switched");
    QTest::newRow("light") << false << false;
    QTest::newRow("dark") << true << false;
    QTest::newRow("dark after the start") << true << true;
    QTest::newRow("light again") << false << true;
}

// The message stands out from the bar behind it as text does in the scheme's text fields,
// whatever the colour scheme; a bar kept white under a dark scheme's white text hid it.
void MainWindowTest::statusBarReadsInEveryScheme()
{
    QFETCH(bool, dark);
    QFETCH(bool, switched);
    const QPalette original = QApplication::palette();
    const QString originalStyleName = QApplication::style()->name();
    // Fusion's standard palette is light on every platform, which gives the light scheme a fixed
    // reference.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette light = QApplication::style()->standardPalette();
    const QPalette scheme = dark ? ColourSchemes::dark() : light;
    // When switched, the window starts under the opposite scheme; for example, "dark after the
    // start" opens light and becomes dark after showing.
    QApplication::setPalette(switched ? (dark ? light : ColourSchemes::dark()) : scheme);
    // Both palette and style are restored even if a check below fails.
    const auto restore = qScopeGuard([&] {
        QApplication::setPalette(original);
        QApplication::setStyle(QStyleFactory::create(originalStyleName));
    });

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (switched)
        QApplication::setPalette(scheme);
    QStatusBar *status = window.statusBar();
    // A long run of wide glyphs fills the measured strip with text pixels.
    status->showMessage(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    // A new scheme reaches the window, and then the bar, through posted events.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // Renders the bar as it currently paints into an image, including the message.
    const QImage image = status->grab().toImage();
    // The line at the top aside, the message's background is the bar's most common colour,
    // and its text the colour farthest from it.
    const QRect message(0, 3, std::min(image.width(), 200), image.height() - 6);
    // The strip skips the top and bottom 3 pixel rows and is at most 200 pixels wide, so the top
    // line and right-hand widgets count less.
    const QColor background = ColourSchemes::commonest(image, message);
    const double contrast = ColourSchemes::strongestContrast(image, message, background);
    // The contrast ratio must reach 4.5.
    QVERIFY2(contrast >= 4.5,
             qPrintable(QString("contrast %1 on %2").arg(contrast).arg(background.name())));
    // The busy indicator's rounded ends blend into the same background.
    auto *indicator = window.findChild<BusyIndicator *>();
    QVERIFY(indicator);
    // The indicator's Base colour must equal the sampled background exactly, so its ends match the
    // bar.
    QCOMPARE(indicator->palette().color(QPalette::Base), background);
}

void MainWindowTest::chooserTipOnClosedChooser()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *ports = child<QComboBox>(window, "comPorts");
    // The list is already empty because no ports were found, but clearing it fixes the indices
    // used below.
    ports->clear();
    ports->addItem("USB serial (FTDI)", "/dev/ttyUSB0");
    // Only item 0 gets a tip of its own; item 1 has none.
    ports->setItemData(0, "USB serial (FTDI)\nVID:PID 0403:6001", Qt::ToolTipRole);
    ports->addItem("ttyS0", "/dev/ttyS0");

    // Selects the entry, hides any visible tip so a stale one is not read, then sends the tooltip
    // event the closed chooser would receive at its centre; an empty result means no tip was
    // shown.
    const auto tipFor = [ports](int index) {
        ports->setCurrentIndex(index);
        QToolTip::hideText();
        const QPoint at = ports->rect().center();
        QHelpEvent event(QEvent::ToolTip, at, ports->mapToGlobal(at));
        QCoreApplication::sendEvent(ports, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // An entry without a tip of its own shows none.
    QCOMPARE(tipFor(1), QString());
    QCOMPARE(tipFor(0), QString("USB serial (FTDI)\nVID:PID 0403:6001"));
    // Keeps the tip from lingering into the next test.
    QToolTip::hideText();
}

// Quitting has a key on every system: the platform's, or Ctrl+Q where it has none for it, as
// on Windows (where this test runs too).
void MainWindowTest::exitHasAKey()
{
    MainWindow window;
    // The list is empty on platforms that define no Quit key.
    QList<QKeySequence> expected = QKeySequence::keyBindings(QKeySequence::Quit);
    if (expected.isEmpty())
        expected = {QKeySequence(Qt::CTRL | Qt::Key_Q)};
    // The whole list is compared, order included.
    QCOMPARE(child<QAction>(window, "actionExit")->shortcuts(), expected);
}

void MainWindowTest::countrySettings_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("checked");

    // Without a stored answer the menu stays hidden in both languages; once an answer is stored,
    // the menu shows and its check follows the answer.
    QTest::newRow("English, nothing stored") << QLocale::English << QVariant() << false << false;
    // Once answered, the answer can be changed in every language.
    QTest::newRow("English, stored true") << QLocale::English << QVariant(true) << true << true;
    QTest::newRow("English, stored false") << QLocale::English << QVariant(false) << true << false;
    QTest::newRow("German, nothing stored") << QLocale::German << QVariant() << false << false;
    QTest::newRow("German, stored true") << QLocale::German << QVariant(true) << true << true;
    QTest::newRow("German, stored false") << QLocale::German << QVariant(false) << true << false;
}

void MainWindowTest::countrySettings()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QVariant, stored);
    QFETCH(bool, shown);
    QFETCH(bool, checked);

    // Set before the window is built, since the visibility checked below is read straight after
    // construction.
    QLocale::setDefault(QLocale(language));
    // An invalid QVariant means that row leaves the key absent.
    if (stored.isValid())
        QSettings().setValue(SettingsKeys::ConvertData, stored);

    MainWindow window;
    auto *menu = child<QMenu>(window, "menuCountrySettings");
    QCOMPARE(menu->menuAction()->isVisible(), shown);
    QCOMPARE(child<QAction>(window, "actionConvertCsvData")->isChecked(), checked);
    // Restoring the check mark writes nothing back.
    QCOMPARE(QSettings().value(SettingsKeys::ConvertData), stored);
}

void MainWindowTest::convertDataToggledWritesSetting()
{
    // A German locale with false stored, so the menu is shown and the action starts unchecked.
    QLocale::setDefault(QLocale(QLocale::German));
    QSettings().setValue(SettingsKeys::ConvertData, false);
    MainWindow window;
    auto *convert = child<QAction>(window, "actionConvertCsvData");
    // trigger toggles a checkable action; each toggle should write the new state at once.
    convert->trigger();
    QCOMPARE(QSettings().value(SettingsKeys::ConvertData).toBool(), true);
    convert->trigger();
    QCOMPARE(QSettings().value(SettingsKeys::ConvertData).toBool(), false);
}

void MainWindowTest::geometryAndPortSurviveRebuild()
{
    QRect geometry;
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(600, 480);
        // Retried because the resize reaches the window through the window system.
        QTRY_COMPARE(window.size(), QSize(600, 480));
        geometry = window.geometry();
        auto *ports = child<QComboBox>(window, "comPorts");
        ports->addItem("ttyUSB7", "/dev/ttyUSB7");
        // Selects the added entry; the store keeps its text, "ttyUSB7", not the device path.
        ports->setCurrentIndex(ports->count() - 1);
    }
    QSettings settings;
    QCOMPARE(settings.value(SettingsKeys::DevicePortName).toString(), QString("ttyUSB7"));
    QVERIFY(!settings.value(SettingsKeys::MainWindowGeometry).toByteArray().isEmpty());
    QVERIFY(settings.contains(SettingsKeys::MainWindowState));

    // The rebuilt window takes the stored size instead of the screen-based default.
    MainWindow rebuilt;
    QCOMPARE(rebuilt.size(), geometry.size());
}

void MainWindowTest::exitClosesWindow()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    child<QAction>(window, "actionExit")->trigger();
    // Retried, because closing may complete through posted events.
    QTRY_VERIFY(!window.isVisible());
}

void MainWindowTest::statusTipsKeepWindowMessage_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");

    // "tip:" is a status tip reaching the window, "window:" a message of the window's own.
    const QString idle = QStringLiteral("Please select a port and connect your device");
    // An empty tip leaves the idle instruction in place, even when repeated.
    QTest::newRow("empty tip") << QStringList({"tip:"}) << idle;
    QTest::newRow("empty tips, again and again") << QStringList({"tip:", "tip:", "tip:"}) << idle;
    QTest::newRow("a real tip shows") << QStringList({"tip:Opens a file"}) << "Opens a file";
    QTest::newRow("a real tip ends") << QStringList({"tip:Opens a file", "tip:"}) << idle;
    QTest::newRow("one tip after another")
        << QStringList({"tip:Opens a file", "tip:Quits", "tip:"}) << idle;
    // A message the window shows while a tip is up stays after the tip ends.
    QTest::newRow("window message during a tip stays")
        << QStringList({"tip:Opens a file", "window:Downloading...", "tip:"}) << "Downloading...";
    QTest::newRow("window message, then empty tip")
        << QStringList({"window:Now initiate the download on the tester", "tip:"})
        << "Now initiate the download on the tester";
}

void MainWindowTest::statusTipsKeepWindowMessage()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);

    MainWindow window;
    for (const QString &step : steps) {
        // Everything after the first colon: "tip:" gives an empty text, and "tip:Opens a file"
        // gives "Opens a file"; later colons would be kept.
        const QString text = step.section(QLatin1Char(':'), 1);
        if (step.startsWith(QLatin1String("tip:"))) {
            // Sent straight to the window, as a hovered action's status tip is.
            QStatusTipEvent tip(text);
            QCoreApplication::sendEvent(&window, &tip);
        } else {
            // No timeout, so the message stays until something replaces it.
            window.statusBar()->showMessage(text);
        }
    }
    QCOMPARE(window.statusBar()->currentMessage(), shown);
}

void MainWindowTest::menuHoverKeepsInstruction()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString instruction = QStringLiteral("Now initiate the download on the tester");
    // The instruction the window shows while waiting for the tester.
    window.statusBar()->showMessage(instruction);

    // What a menu of the menu bar does for every entry the pointer passes over.
    auto *menu = child<QMenu>(window, "menuTools");
    // showStatusText returns true when it sent a status-tip event, here to the menu bar, from
    // which it travels up to the window; actions without a status tip send an empty one.
    for (QAction *action : menu->actions())
        QVERIFY(action->showStatusText(child<QMenuBar>(window, "menuBar")));
    QCOMPARE(window.statusBar()->currentMessage(), instruction);
}

// QTEST_MAIN creates the QApplication and runs the private slots in the order they are declared.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
