#include "mainwindow.h"

#include "aboutbox.h"
#include "applicationicon.h"
#include "busyindicator.h"
#include "buttonshortcut.h"
#include "currentitemtooltip.h"
#include "defaultwindowsize.h"
#include "dialoglanguage.h"
#include "helppage.h"
#include "helpwindow.h"
#include "outputpane.h"
#include "portenumeration.h"
#include "portinfo.h"
#include "portwatcher.h"
#include "searchfolders.h"
#include "settingskeys.h"
#include "statusbarlook.h"
#include "statustipfilter.h"
#include "translations.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QUrl>

MainWindow::MainWindow(QWidget *parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    ui.setupUi(this);

    ui.cancelBtn->hide();
    ui.openBtn->hide();
    ui.saveBtn->hide();

    // The German conversion is only offered to a German interface, and only once the user
    // has answered the question at a first save to a .csv name.
    QVariant convertData;
    if (QLocale().language() == QLocale::German)
        convertData = QSettings().value(SettingsKeys::ConvertData);
    if (convertData.isNull())
        ui.menuCountrySettings->menuAction()->setVisible(false);
    else
        ui.actionConvertCsvData->setChecked(convertData.toBool());

    setWindowIcon(applicationIcon());

    // Owned by the window; it only sits in the status bar while a download runs.
    progressBar = new BusyIndicator(this);
    progressBar->hide();
    progressBar->setMaximumHeight(15);
    progressBar->setMaximumWidth(100);

    new StatusBarLook(statusBar());
    statusBar()->setMinimumHeight(30);
    new StatusTipFilter(this, statusBar());

    setUpKeyboard();

    pane = new OutputPane(ui.outputTextEdit, &receivedData, this);

    ui.resultTable->showMessage(
        tr("The records appear here as a table after a download or when a file is opened."));

    new CurrentItemToolTip(ui.comPorts);

    QSettings settings;
    if (!restoreGeometry(settings.value(SettingsKeys::MainWindowGeometry).toByteArray()))
        resize(DefaultWindowSize::forScreen(screen()->availableGeometry().size()));
    restoreState(settings.value(SettingsKeys::MainWindowState).toByteArray(), 0);

    // A device path typed earlier through Other Port... is offered again while it exists.
    const QString storedPort = settings.value(SettingsKeys::DevicePortName).toString();
    if (storedPort.startsWith(QLatin1Char('/')) && QFileInfo::exists(storedPort))
        otherPortPath = storedPort;
    rememberedIdentity = settings.value(SettingsKeys::DevicePortIdentity).toString();

    refreshPorts();
    portWatcher = new PortWatcher(this);
    portWatcher->start(shownPorts);
    connectSignals();

    statusBar()->showMessage(tr("Please select a port and connect your device"));
}

MainWindow::~MainWindow()
{
    // A window destroyed without being closed still keeps what a download brought.
    cancelDownload();
    QSettings settings;
    settings.setValue(SettingsKeys::MainWindowGeometry, saveGeometry());
    settings.setValue(SettingsKeys::MainWindowState, saveState(0));
    settings.setValue(SettingsKeys::DevicePortName, currentPortName());
    settings.setValue(SettingsKeys::DevicePortIdentity, currentPortIdentity());
    delete progressBar;
}

void MainWindow::setUpKeyboard()
{
    ui.actionHelp->setShortcuts(QKeySequence::HelpContents);
    // Windows has no standard key for quitting; Ctrl+Q is the one other programs use.
    const QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
    ui.actionExit->setShortcuts(
        quit.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)} : quit);
    ui.actionRefreshPorts->setShortcuts(QKeySequence::Refresh);
    // The buttons' own shortcuts are their mnemonics; these act only while they are shown.
    ButtonShortcut::create(QKeySequence::Save, ui.saveBtn, this);
    ButtonShortcut::create(QKeySequence::Cancel, ui.cancelBtn, this);
}

void MainWindow::connectSignals()
{
    connect(ui.actionExit, &QAction::triggered, this, &MainWindow::close);
    connect(ui.actionChangeLanguage, &QAction::triggered, this, &MainWindow::changeLanguage);
    connect(ui.actionRefreshPorts, &QAction::triggered, this, &MainWindow::refreshPorts);
    connect(ui.actionOtherPort, &QAction::triggered, this, &MainWindow::chooseOtherPort);
    connect(portWatcher, &PortWatcher::portsChanged, this, &MainWindow::portsChanged);
    connect(ui.comPorts, &QComboBox::activated, this, &MainWindow::portActivated);
    connect(ui.actionHelp, &QAction::triggered, this, &MainWindow::showHelp);
    connect(ui.actionAbout, &QAction::triggered, this, &MainWindow::showAbout);
    connect(ui.actionConvertCsvData, &QAction::toggled, this, &MainWindow::convertDataToggled);
    connect(ui.downloadBtn, &QPushButton::clicked, this, &MainWindow::download);
    connect(ui.cancelBtn, &QPushButton::clicked, this, &MainWindow::cancelDownload);
    connect(ui.saveBtn, &QPushButton::clicked, this, &MainWindow::saveFile);
    connect(ui.openBtn, &QPushButton::clicked, this, &MainWindow::openFile);
    connect(ui.actionOpenFile, &QAction::triggered, this, &MainWindow::openResultsFile);
    connect(ui.menuKeptDownloads, &QMenu::aboutToShow, this, &MainWindow::fillKeptDownloadsMenu);
    connect(ui.actionShowAllDownloads, &QAction::triggered, this, &MainWindow::showAllDownloads);
}

void MainWindow::showEvent(QShowEvent *event)
{
    // Where the keyboard is shows from the start, not only once Tab has been pressed: some
    // styles draw the focus only after a key has moved it, and showing a window forgets that
    // one has.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing ends a running download as Cancel does: what arrived is kept, nothing is asked.
    cancelDownload();
    QMainWindow::closeEvent(event);
}

void MainWindow::changeLanguage()
{
    {
        DialogLanguage dialog(translationsDirectory(), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }

    QMessageBox question;
    question.setText(tr("The language will be changed next time Raduz Lumadex is started."));
    question.setInformativeText(tr("Would you like to restart now?"));
    question.setIcon(QMessageBox::Question);
    question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    if (question.exec() == QMessageBox::Yes) {
        restartRequested = true;
        close();
    }
}

void MainWindow::showHelp()
{
    const QString page = findHelpPage(QLocale().name().left(2));
    if (page.isEmpty()) {
        QStringList folders;
        for (const QString &folder : searchFolders())
            folders.append(QDir::toNativeSeparators(folder + QStringLiteral("/Help")));
        showWarning(tr("The help page could not be found."),
                    tr("It was looked for in: %1").arg(folders.join(QLatin1String(", "))));
        return;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        return;

    // No browser, or no launcher at all: the page in a window of the program's own.
    auto *help = findChild<HelpWindow *>();
    if (!help)
        help = new HelpWindow(this);
    help->showPage(page);
    help->show();
    help->raise();
    help->activateWindow();
}

void MainWindow::showAbout()
{
    const QString text = tr("Raduz Lumadex\n\n %1\n",
                            "The %1 is replaced with the version number so please don't remove it!")
                             .arg(QCoreApplication::applicationVersion());
    showAboutBox(this,
                 tr("About %1", "Title of the About box; %1 is the program's name")
                     .arg(QGuiApplication::applicationDisplayName()),
                 text);
}
