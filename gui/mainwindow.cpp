// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "aboutbox.h"
#include "busyindicator.h"
#include "buttonshortcut.h"
#include "currentitemtooltip.h"
#include "defaultwindowsize.h"
#include "desktopidentity.h"
#include "dialoglanguage.h"
#include "downloadstore.h"
#include "filesaver.h"
#include "germanconversion.h"
#include "helppage.h"
#include "helpwindow.h"
#include "keptdownloadsmenu.h"
#include "openfailure.h"
#include "outputpane.h"
#include "portchooser.h"
#include "programsettings.h"
#include "reportactions.h"
#include "resultsfile.h"
#include "searchfolders.h"
#include "statusbarlook.h"
#include "statustipfilter.h"
#include "testerdownload.h"
#include "translations.h"
#include "ui_mainwindow.h"
#include "warningbox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QUrl>

#include <optional>

MainWindow::MainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);

    ui->cancelBtn->hide();
    ui->openBtn->hide();
    ui->saveBtn->hide();

    showConversionChoice();

    setWindowIcon(DesktopIdentity::windowIcon());

    // Owned by the window; it only sits in the status bar while a download runs.
    progressBar = new BusyIndicator(this);
    progressBar->hide();
    progressBar->setMaximumHeight(15);
    progressBar->setMaximumWidth(100);

    new StatusBarLook(statusBar());
    statusBar()->setMinimumHeight(30);
    new StatusTipFilter(this, statusBar());

    setUpKeyboard();

    session = new TesterDownload(this);
    pane = new OutputPane(ui->outputTextEdit, &receivedData, this);

    ui->resultTable->showMessage(
        tr("The records appear here as a table after a download or when a file is opened."));

    keptDownloads = new KeptDownloadsMenu(ui->menuKeptDownloads, ui->actionShowAllDownloads, this);
    new CurrentItemToolTip(ui->comPorts);

    if (!restoreGeometry(ProgramSettings::windowGeometry()))
        resize(DefaultWindowSize::forScreen(screen()->availableGeometry().size()));
    restoreState(ProgramSettings::windowState(), 0);

    portChooser = new PortChooser(ui->comPorts, this);
    refreshPorts();
    portChooser->startWatching();
    connectSignals();

    reportActions = new ReportActions(ui->menuFile, this);
    connect(reportActions, &ReportActions::addFileRequested, this, &MainWindow::addDataFile);
    connect(reportActions, &ReportActions::statusMessage, this,
            [this](const QString &text) { statusBar()->showMessage(text); });

    // With a port already chosen only the device is left to connect.
    statusBar()->showMessage(ui->comPorts->currentIndex() >= 0
                                 ? tr("Connect your device, then click Download")
                                 : tr("Please select a port and connect your device"));
}

MainWindow::~MainWindow()
{
    // A window destroyed without being closed still keeps what a download brought.
    cancelDownload();
    ProgramSettings::setWindowPlacement(saveGeometry(), saveState(0));
    portChooser->storeCurrentPort();
    delete progressBar;
}

void MainWindow::setUpKeyboard()
{
    ui->actionHelp->setShortcuts(QKeySequence::HelpContents);
    // Windows has no standard key for quitting; Ctrl+Q is the one other programs use.
    const QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
    ui->actionExit->setShortcuts(
        quit.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)} : quit);
    ui->actionRefreshPorts->setShortcuts(QKeySequence::Refresh);
    // The buttons' own shortcuts are their mnemonics; these act only while they are shown.
    ButtonShortcut::create(QKeySequence::Save, ui->saveBtn, this);
    ButtonShortcut::create(QKeySequence::Cancel, ui->cancelBtn, this);
}

void MainWindow::connectSignals()
{
    connect(ui->actionExit, &QAction::triggered, this, &MainWindow::close);
    connect(ui->actionChangeLanguage, &QAction::triggered, this, &MainWindow::changeLanguage);
    connect(ui->actionRefreshPorts, &QAction::triggered, this, &MainWindow::refreshPorts);
    connect(ui->actionOtherPort, &QAction::triggered, portChooser, &PortChooser::chooseOtherPort);
    connect(portChooser, &PortChooser::statusMessage, this,
            [this](const QString &text) { statusBar()->showMessage(text); });
    connect(ui->actionHelp, &QAction::triggered, this, &MainWindow::showHelp);
    connect(ui->actionAbout, &QAction::triggered, this, &MainWindow::showAbout);
    connect(ui->actionConvertCsvData, &QAction::toggled, this, &MainWindow::convertDataToggled);
    connect(ui->downloadBtn, &QPushButton::clicked, this, &MainWindow::download);
    // Nothing to download from while no port is listed; the chooser says what to do.
    connect(ui->comPorts, &QComboBox::currentIndexChanged, this,
            [this](int index) { ui->downloadBtn->setEnabled(index >= 0); });
    ui->downloadBtn->setEnabled(ui->comPorts->currentIndex() >= 0);
    connect(ui->cancelBtn, &QPushButton::clicked, this, &MainWindow::cancelDownload);
    connect(session, &TesterDownload::received, this, &MainWindow::readyRead);
    connect(session, &TesterDownload::finished, this, &MainWindow::readTimeOut);
    connect(ui->saveBtn, &QPushButton::clicked, this, &MainWindow::saveFile);
    connect(ui->openBtn, &QPushButton::clicked, this, &MainWindow::openFile);
    connect(ui->actionOpenFile, &QAction::triggered, this, [this] {
        const QString path = ResultsFile::choose(this);
        if (!path.isEmpty())
            openDataFile(path);
    });
    connect(keptDownloads, &KeptDownloadsMenu::chosen, this, &MainWindow::showKeptDownload);
    connect(keptDownloads, &KeptDownloadsMenu::statusMessage, this,
            [this](const QString &text) { statusBar()->showMessage(text); });
}

const QByteArray &MainWindow::downloadedData() const
{
    // While a download runs its bytes grow in the session; the window takes them at its end.
    return isDownloading() ? session->data() : receivedData;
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
    // Closing ends a running download as Cancel does: what arrived is kept, nothing is asked,
    // unless no folder could keep it.
    cancelDownload();
    if (!mayDropUnkeptData(tr("Quit and lose the download?"))) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::refreshPorts()
{
    portChooser->refresh();
}

void MainWindow::download()
{
    // A port that fails to open leaves the previous download's words, such as where it is
    // kept, as they were.
    const QString previousMessage = statusBar()->currentMessage();
    if (!mayDropUnkeptData(tr("Start a new download and lose the one shown?")))
        return;
    ui->downloadBtn->hide();
    ui->cancelBtn->show();
    ui->openBtn->hide();
    ui->saveBtn->hide();

    ui->actionRefreshPorts->setEnabled(false);
    ui->actionChangeLanguage->setEnabled(false);
    ui->actionOpenFile->setEnabled(false);
    ui->comPorts->setEnabled(false);
    reportActions->setBusy(true);

    statusBar()->showMessage(tr("Now initiate the download on the tester"));
    statusBar()->addPermanentWidget(progressBar, 0);
    progressBar->show();

    const QString portName = portChooser->currentDevicePath();
    // Kept now rather than only when the window closes, so a crash or a power cut in the
    // field does not lose which adapter was used.
    portChooser->storeCurrentPort();
    portChooser->setLocked(true);

    if (session->start(portName)) {
        serialDevice = session->device();
        // Cleared only now: a failed attempt leaves the previous download to be saved.
        dataReceived = false;
        receivedData.clear();
        pane->clear(&session->data());
        // No file holds the new download until it is saved.
        setShownFile(QString());
        keptPath.clear();
        keepError.clear();
        reportActions->setSources({});
        ui->resultTable->showMessage(tr("The table is built when the download has ended."));
        ui->menuKeptDownloads->setEnabled(false);
        return;
    }

    const QString path = portName.isEmpty() ? QString() : session->openedPath();
    showWarning(OpenFailure::message(session->openErrorCode()),
                OpenFailure::explanation(path, session->openErrorCode()));
    restoreControls();
    showTable();
    statusBar()->showMessage(previousMessage);
}

void MainWindow::cancelDownload()
{
    if (!serialDevice)
        return;
    session->cancel();
}

void MainWindow::readyRead()
{
    if (!session->data().isEmpty())
        dataReceived = true;

    // This runs for every announcement, dozens of times a second; setting the message it already
    // shows would lay out and repaint the status bar every time for nothing.
    const QString downloading = tr("Downloading...");
    if (statusBar()->currentMessage() != downloading)
        statusBar()->showMessage(downloading);

    pane->dataArrived();
}

void MainWindow::readTimeOut()
{
    serialDevice = nullptr;
    // The session's bytes, shared rather than copied: it no longer adds to them.
    receivedData = session->data();
    dataReceived = !receivedData.isEmpty();
    pane->finish();
    ui->menuKeptDownloads->setEnabled(true);
    restoreControls();

    keptPath = session->keptPath();
    keepError = session->keepError();
    if (receivedData.isEmpty()) {
        reportActions->setSources({});
    } else {
        const QString name =
            keptPath.isEmpty()
                ? tr("Download of %1")
                      .arg(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat))
                : QFileInfo(keptPath).fileName();
        reportActions->setSources({{name, receivedData}});
    }
    dataEnd = dataEndOf(session->outcome());
    // Its status message comes last, as the one that matters most.
    showKeptMessage();
    // Also a cancelled or lost download: the table shows what arrived.
    showTable();

    switch (session->outcome()) {
    case TesterDownload::Outcome::Complete:
        // Let the restored window repaint before the modal save dialog opens.
        QCoreApplication::processEvents();
        saveFile();
        break;
    case TesterDownload::Outcome::LineLost:
        showWarning(tr("The connection to the tester was lost."),
                    tr("The data received so far may be incomplete."));
        if (dataReceived)
            saveFile();
        break;
    case TesterDownload::Outcome::Cancelled:
    case TesterDownload::Outcome::NoData:
    case TesterDownload::Outcome::OpenFailed:
    case TesterDownload::Outcome::None:
        break;
    }
}

void MainWindow::restoreControls()
{
    ui->downloadBtn->show();
    ui->cancelBtn->hide();
    ui->openBtn->setVisible(!shownFile.isEmpty());
    ui->saveBtn->setVisible(dataReceived);

    ui->actionRefreshPorts->setEnabled(true);
    ui->actionChangeLanguage->setEnabled(true);
    ui->actionOpenFile->setEnabled(true);
    ui->comPorts->setEnabled(true);
    reportActions->setBusy(false);

    statusBar()->clearMessage();
    statusBar()->removeWidget(progressBar);
    // Ports that came or went meanwhile are shown now.
    portChooser->setLocked(false);
}

void MainWindow::showTable()
{
    if (receivedData.isEmpty())
        ui->resultTable->showMessage(tr("No data has been received."));
    else
        ui->resultTable->showData(receivedData);
    ui->resultTable->setDataEnd(dataEnd);
}

ResultTableView::DataEnd MainWindow::dataEndOf(TesterDownload::Outcome outcome)
{
    switch (outcome) {
    case TesterDownload::Outcome::Cancelled:
        return ResultTableView::DataEnd::Cancelled;
    case TesterDownload::Outcome::LineLost:
        return ResultTableView::DataEnd::LineLost;
    case TesterDownload::Outcome::Complete:
    case TesterDownload::Outcome::NoData:
    case TesterDownload::Outcome::OpenFailed:
    case TesterDownload::Outcome::None:
        break;
    }
    return ResultTableView::DataEnd::Complete;
}

void MainWindow::saveFile()
{
    QString path;
    const FileSaver::Result result = FileSaver::save(this, receivedData, &path);
    switch (result) {
    case FileSaver::Result::Saved:
        setShownFile(path);
        // The first save to a .csv name stores the answer about the German format.
        showConversionChoice();
        break;
    case FileSaver::Result::Cancelled:
    case FileSaver::Result::Failed:
        // The data is not saved: the user learns again where it is kept.
        showKeptMessage();
        return;
    case FileSaver::Result::ReplaceDeclined:
        return;
    }

    // Where a reply ends cannot be known from its bytes, so nothing is guessed; but a last
    // line without its line end was most likely cut off. That is said instead of the success,
    // since both would not fit the status bar of a small window (Open's tooltip names the
    // file), and it stays until replaced.
    if (receivedData.endsWith('\n')) {
        statusBar()->showMessage(savedMessage(path));
    } else {
        statusBar()->showMessage(
            tr("The reply did not end with a complete line; it may be incomplete."));
    }
}

void MainWindow::openFile()
{
    // Only offered while a file holds what the window shows.
    if (shownFile.isEmpty())
        return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(shownFile))) {
        showWarning(
            tr("No application could open \"%1\".").arg(QDir::toNativeSeparators(shownFile)),
            tr("Open the file from the file manager, or choose an application for this "
               "file type in the desktop's settings."));
    }
}

void MainWindow::showConversionChoice()
{
    // Offered in every language once the user has answered the question at a first save to
    // a .csv name, so that the answer can be changed.
    const std::optional<bool> convertData = ProgramSettings::convertData();
    ui->menuCountrySettings->menuAction()->setVisible(convertData.has_value());
    if (!convertData)
        return;
    const QSignalBlocker restoring(ui->actionConvertCsvData);
    ui->actionConvertCsvData->setChecked(*convertData);
}

QString MainWindow::savedMessage(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!GermanConversion::isCsvFileName(path))
        return tr("File successfully saved to %1").arg(shown);
    if (ProgramSettings::convertData().value_or(false))
        return tr("Saved to %1 in the German format: decimal commas, fields separated by "
                  "semicolons")
            .arg(shown);
    return tr("Saved to %1 with decimal points, fields separated by commas").arg(shown);
}

void MainWindow::setShownFile(const QString &path)
{
    shownFile = path;
    ui->openBtn->setVisible(!path.isEmpty());
    if (path.isEmpty())
        return;
    // A .csv file goes to the spreadsheet program; any other to what the desktop has for it.
    ui->openBtn->setText(path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
                             ? tr("&Open in Spreadsheet")
                             : tr("&Open File"));
    ui->openBtn->setToolTip(
        tr("Opens %1 in the program the desktop has for it").arg(QDir::toNativeSeparators(path)));
}

void MainWindow::convertDataToggled(bool checked)
{
    ProgramSettings::setConvertData(checked);
}

bool MainWindow::openDataFile(const QString &path)
{
    if (isDownloading())
        return false;
    if (!mayDropUnkeptData(tr("Open the file and lose the download shown?")))
        return false;
    QByteArray data;
    if (!ResultsFile::read(this, path, &data))
        return false;

    receivedData = data;
    dataReceived = !data.isEmpty();
    pane->clear(&receivedData);
    pane->dataArrived();
    pane->finish();
    // An opened file says what it holds, also that it is empty.
    dataEnd = ResultTableView::DataEnd::Complete;
    ui->resultTable->showData(data);
    reportActions->setSources({{QFileInfo(path).fileName(), data}});

    // Not a download of this window's: no kept copy stands behind it.
    keptPath.clear();
    keepError.clear();
    // Open then starts the file's own program on it, as after a save.
    setShownFile(path);
    ui->saveBtn->setVisible(dataReceived);
    statusBar()->showMessage(tr("Opened \"%1\"").arg(QDir::toNativeSeparators(path)));
    return true;
}

void MainWindow::showKeptDownload(const QString &path)
{
    if (!openDataFile(path))
        return;
    keptPath = path;
    showKeptMessage();
}

void MainWindow::showKeptMessage()
{
    const QString kept = QDir::toNativeSeparators(keptPath);
    const QString store = QDir::toNativeSeparators(DownloadStore::standardFolder());
    if (!keptPath.isEmpty() && keepError.isEmpty())
        statusBar()->showMessage(tr("The download is kept in %1").arg(kept));
    else if (!keptPath.isEmpty())
        statusBar()->showMessage(tr("The download could not be kept in %1 (%2); it is kept in %3")
                                     .arg(store, keepError, kept));
    else if (!keepError.isEmpty())
        statusBar()->showMessage(
            tr("The download could not be kept in %1: %2. Save it before quitting.")
                .arg(store, keepError));
}

bool MainWindow::isKeptNowhere() const
{
    return !receivedData.isEmpty() && keptPath.isEmpty() && !keepError.isEmpty() &&
           shownFile.isEmpty();
}

bool MainWindow::mayDropUnkeptData(const QString &text)
{
    if (!isKeptNowhere())
        return true;
    QMessageBox question(this);
    question.setIcon(QMessageBox::Warning);
    question.setText(text);
    question.setInformativeText(
        tr("The download is not saved, and no folder could keep a copy of it."));
    question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

// Failures are told in a warning box of the window's own, with OK only.
void MainWindow::showWarning(const QString &text, const QString &informativeText)
{
    WarningBox::show(this, text, informativeText);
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
        // Declined when the download shown would be lost.
        if (!close())
            restartRequested = false;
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

void MainWindow::addDataFile()
{
    const QString path = ResultsFile::choose(this);
    if (path.isEmpty())
        return;
    const QList<ReportSource> before = reportActions->sources();
    if (!openDataFile(path))
        return;
    // The views show the file just added; the report takes in everything shown since the last
    // download or Open.
    reportActions->setSources(before + reportActions->sources());
    statusBar()->showMessage(
        tr("Added \"%1\". %2").arg(QDir::toNativeSeparators(path), reportActions->contentsText()));
}
