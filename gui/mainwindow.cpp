#include "mainwindow.h"

#include "busyindicator.h"
#include "dialoglanguage.h"
#include "outputpane.h"
#include "portenumeration.h"
#include "portinfo.h"
#include "portwatcher.h"
#include "settingskeys.h"
#include "translations.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QUrl>

namespace {

const char StatusBarStyle[] = "QStatusBar { background-color: #FFFFFF; border-top: 1px solid gray; }";

} // namespace

MainWindow::MainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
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

    setWindowIcon(QIcon(QStringLiteral(":/VarnholtQuillon.png")));

    // Owned by the window; it only sits in the status bar while a download runs.
    progressBar = new BusyIndicator(this);
    progressBar->hide();
    progressBar->setMaximumHeight(15);
    progressBar->setMaximumWidth(100);

    statusBar()->setStyleSheet(QLatin1String(StatusBarStyle));
    statusBar()->setMinimumHeight(30);

    pane = new OutputPane(ui.outputTextEdit, &receivedData, this);

    ui.resultTable->showMessage(
        tr("The records appear here as a table after a download or when a file is opened."));

    QSettings settings;
    restoreGeometry(settings.value(SettingsKeys::MainWindowGeometry).toByteArray());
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
    QSettings settings;
    settings.setValue(SettingsKeys::MainWindowGeometry, saveGeometry());
    settings.setValue(SettingsKeys::MainWindowState, saveState(0));
    settings.setValue(SettingsKeys::DevicePortName, currentPortName());
    settings.setValue(SettingsKeys::DevicePortIdentity, currentPortIdentity());
    delete progressBar;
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
    const QString language = QLocale().name().left(2);
    const QString path = QStringLiteral("%1/Help/VarnholtSolarQuillonHelp_%2.html")
                             .arg(QCoreApplication::applicationDirPath())
                             .arg(language);
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void MainWindow::showAbout()
{
    const QString text =
        tr("Raduz Lumadex\n\n %1\n",
           "The %1 is replaced with the version number so please don't remove it!")
            .arg(QCoreApplication::applicationVersion());
    QMessageBox::about(this, tr("About Corvane Raduz Lumadex", "Title of the About box"), text);
}
