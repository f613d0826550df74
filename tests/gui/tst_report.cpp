// SPDX-License-Identifier: GPL-3.0-or-later
#include "programsettings.h"
#include "reportdialog.h"
#include "windowharness.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTranslator>

// The window's way to the customer's report: File > Create Report… asks the details in the
// Report dialog and writes the PDF and/or the workbook, File > Export to Excel… writes the
// workbook, File > Add File… makes two files one report; the actions follow what is shown.
class ReportWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void actionsFollowTheData();
    void createReportThroughTheDialog();
    void dialogRemembersPeopleAndLimits();
    void exportToExcel();
    void addFileMakesOneReport();
    void downloadStartsAfresh();

private:
    // Writes into files and ends the whole run with qFatal if the file cannot be opened or is
    // written short.
    QString writeFile(const QString &name, const QByteArray &data);
    // Returns the PDF's text, or an empty string on failure, which makes the contains checks after
    // it fail.
    QString pdfText(const QString &path);

    // A temporary directory whose path is handed to initWindowTests.
    QTemporaryDir emptySysfs;
    // Holds every input and output file. QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir files;
    QString pdftotext;
    QString unzip;
    // The program always runs with a catalogue, which gives counted words their singular.
    QTranslator english;
};

namespace {

QByteArray sample()
{
    QFile file(QStringLiteral(LUMADEX_SOURCE_DIR "/tools/testersim/sample-results.txt"));
    // An unreadable sample gives an empty array, which initTestCase rejects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fills the Report dialog and accepts it; what it showed on opening goes to shown.
struct DialogAnswer
{
    // Always written, even when empty, so a default answer clears the client field.
    QString client;
    // Always written as the site's edit text.
    QString site;
    // Written only when not empty, otherwise the dialog keeps what it showed.
    QString installer;
    // Default settings ask for the PDF only, with no workbook.
    bool pdf = true;
    bool workbook = false;
    // Only a value above 0 is written to the spin box.
    double tolerance = 0; // 0 leaves it
};

// The handler appends to shown, in this order: client, installer, tolerance as text (3.5 gives
// "3.5"), then every site entry. The list pointed to must outlive the handler's call.
ModalAnswerer::Handler fillReportDialog(const DialogAnswer &answer, QStringList *shown = nullptr)
{
    return [answer, shown](QWidget *modal) {
        auto *dialog = qobject_cast<ReportDialog *>(modal);
        // Any other modal is closed, so an unexpected dialog cannot block the test.
        if (!dialog) {
            modal->close();
            return;
        }
        auto *site = dialog->findChild<QComboBox *>(QStringLiteral("siteCombo"));
        // Read before anything is written, so shown holds what the dialog opened with.
        if (shown) {
            shown->append(dialog->findChild<QLineEdit *>(QStringLiteral("clientEdit"))->text());
            shown->append(dialog->findChild<QLineEdit *>(QStringLiteral("installerEdit"))->text());
            shown->append(QString::number(
                dialog->findChild<QDoubleSpinBox *>(QStringLiteral("vocToleranceSpin"))->value()));
            for (int i = 0; i < site->count(); ++i)
                shown->append(site->itemText(i));
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("clientEdit"))->setText(answer.client);
        site->setEditText(answer.site);
        if (!answer.installer.isEmpty())
            dialog->findChild<QLineEdit *>(QStringLiteral("installerEdit"))
                ->setText(answer.installer);
        if (answer.tolerance > 0)
            dialog->findChild<QDoubleSpinBox *>(QStringLiteral("vocToleranceSpin"))
                ->setValue(answer.tolerance);
        dialog->findChild<QCheckBox *>(QStringLiteral("pdfCheck"))->setChecked(answer.pdf);
        dialog->findChild<QCheckBox *>(QStringLiteral("workbookCheck"))
            ->setChecked(answer.workbook);
        // Queued, so accept runs from the event loop after the handler has returned rather than
        // inside it.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    };
}

} // namespace

void ReportWindowTest::initTestCase()
{
    // The window tests are started with the empty temporary directory.
    initWindowTests(emptySysfs.path());
    QVERIFY(files.isValid());
    QVERIFY(!sample().isEmpty());
    pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Both tools are needed: pdftotext to read the report's text and unzip to list the workbook's
    // members.
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils, scripts/deps.sh) is needed");
    unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    QVERIFY2(!unzip.isEmpty(), "unzip (scripts/deps.sh) is needed");
    // The catalogue is loaded from the build directory and installed once for the whole run.
    QVERIFY(
        english.load(QStringLiteral(LUMADEX_BINARY_DIR "/bin/Translations/raduzlumadex_en.qm")));
    QCoreApplication::installTranslator(&english);
}

void ReportWindowTest::init()
{
    // Each test starts from empty settings, so remembered report details cannot carry over.
    QSettings().clear();
    // The report's save dialogs open beside the last saved results.
    ProgramSettings::setLastSavedFilePath(files.filePath(QStringLiteral("results.csv")));
}

QString ReportWindowTest::writeFile(const QString &name, const QByteArray &data)
{
    const QString path = files.filePath(name);
    QFile file(path);
    // A short write counts as a failure, just like an open that fails.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString ReportWindowTest::pdfText(const QString &path)
{
    QProcess process;
    // The "-" argument makes pdftotext write the text to standard output, in UTF-8 as requested.
    process.start(pdftotext,
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // Gives up after 60 s, and a nonzero exit also yields an empty result.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

void ReportWindowTest::actionsFollowTheData()
{
    WindowHarness harness;
    QAction *create = harness.child<QAction>("actionCreateReport");
    QAction *exportAction = harness.child<QAction>("actionExportToExcel");
    QAction *add = harness.child<QAction>("actionAddFile");
    QVERIFY(create && exportAction && add);
    // The report action keeps Ctrl+R as its shortcut.
    QCOMPARE(create->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    QVERIFY(!create->isEnabled());
    QVERIFY(!exportAction->isEnabled());
    // Adding a file is possible with nothing open, while the report and export actions wait for
    // data.
    QVERIFY(add->isEnabled());

    QVERIFY(harness.window->openDataFile(writeFile("sample.txt", sample())));
    QVERIFY(create->isEnabled());
    QVERIFY(exportAction->isEnabled());

    // Notes without a table make no report.
    QVERIFY(harness.window->openDataFile(writeFile("notes.txt", "Just a note\nand another\n")));
    QVERIFY(!create->isEnabled());
    QVERIFY(!exportAction->isEnabled());
}

void ReportWindowTest::createReportThroughTheDialog()
{
    WindowHarness harness;
    QVERIFY(harness.window->openDataFile(writeFile("sample.txt", sample())));

    const QString pdf = files.filePath("report-window.pdf");
    QStringList shown;
    DialogAnswer answer;
    answer.client = QStringLiteral("Client Hofmann Farm");
    answer.site = QStringLiteral("Lindenweg 4, Bremen");
    answer.installer = QStringLiteral("Sonnenbau GmbH");
    // The handlers are used in order: first the Report dialog, then the save dialog.
    harness.answerer.expect(fillReportDialog(answer, &shown));
    harness.answerer.expect(ModalAnswerer::saveAs(pdf));
    harness.child<QAction>("actionCreateReport")->trigger();
    // No unused handlers remain, so both dialogs appeared.
    QCOMPARE(harness.answerer.pending(), 0);
    QCOMPARE(harness.answerer.seen().value(1).className, QString("QFileDialog"));

    // The installations the data names are offered as the site.
    QVERIFY2(shown.size() > 3, qPrintable(shown.join('|')));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must start with the PDF signature.
    QVERIFY(file.read(5) == "%PDF-");
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(answer.client), qPrintable(text.left(2000)));
    QVERIFY(text.contains(answer.site));
    QVERIFY(text.contains(answer.installer));
    QVERIFY2(text.contains(QStringLiteral("197")), qPrintable(text.left(2000)));
    // The status bar names the saved file.
    QVERIFY(harness.window->statusBar()->currentMessage().contains("report-window.pdf"));
}

void ReportWindowTest::dialogRemembersPeopleAndLimits()
{
    WindowHarness harness;
    QVERIFY(harness.window->openDataFile(writeFile("sample.txt", sample())));

    DialogAnswer first;
    first.client = QStringLiteral("First client");
    first.installer = QStringLiteral("Sonnenbau GmbH");
    first.tolerance = 3.5;
    harness.answerer.expect(fillReportDialog(first));
    // Cancelling the save still keeps the installer and the tolerance, as the checks below show.
    harness.answerer.expect(ModalAnswerer::cancelFileDialog());
    harness.child<QAction>("actionCreateReport")->trigger();
    QCOMPARE(harness.answerer.pending(), 0);
    QCOMPARE(ProgramSettings::reportInstaller(), first.installer);
    QCOMPARE(ProgramSettings::reportLimits().vocTolerancePercent, 3.5);

    // The next report starts from the remembered company and limit; the client is asked anew.
    QStringList shown;
    // Clears earlier records, so seen and pending refer to this round only.
    harness.answerer.clear();
    harness.answerer.expect(fillReportDialog(DialogAnswer(), &shown));
    harness.answerer.expect(ModalAnswerer::cancelFileDialog());
    harness.child<QAction>("actionCreateReport")->trigger();
    QCOMPARE(harness.answerer.pending(), 0);
    // The client field opens empty, while the installer and tolerance come from the earlier round.
    QCOMPARE(shown.value(0), QString());
    QCOMPARE(shown.value(1), first.installer);
    QCOMPARE(shown.value(2), QString("3.5"));
}

void ReportWindowTest::exportToExcel()
{
    WindowHarness harness;
    QVERIFY(harness.window->openDataFile(writeFile("sample.txt", sample())));

    // Typed without its suffix, the name gets the workbook's.
    harness.answerer.expect(ModalAnswerer::saveAs(files.filePath("records")));
    harness.child<QAction>("actionExportToExcel")->trigger();
    QCOMPARE(harness.answerer.pending(), 0);

    const QString path = files.filePath("records.xlsx");
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    // A workbook is a zip archive, and zip files start with "PK".
    QCOMPARE(file.read(2), QByteArray("PK"));
    QProcess process;
    // unzip -Z1 lists the archive's member names, one per line.
    process.start(unzip, {QStringLiteral("-Z1"), path});
    QVERIFY(process.waitForFinished(60000));
    const QByteArray members = process.readAllStandardOutput();
    QVERIFY2(members.contains("xl/worksheets/sheet1.xml"), members.constData());
}

void ReportWindowTest::addFileMakesOneReport()
{
    WindowHarness harness;
    QVERIFY(harness.window->openDataFile(writeFile("day1.txt", sample())));
    const QString second = writeFile("day2.txt", sample());
    // saveAs also answers the Add File open dialog, by giving it the path.
    harness.answerer.expect(ModalAnswerer::saveAs(second));
    harness.child<QAction>("actionAddFile")->trigger();
    QCOMPARE(harness.answerer.pending(), 0);

    // The views show the file just added; the status bar what the report takes in.
    QVERIFY(harness.window->statusBar()->currentMessage().contains("day2.txt"));
    // Both files hold the same sample, so the total counts it twice.
    QVERIFY2(harness.window->statusBar()->currentMessage().contains("2 files, 394 records"),
             qPrintable(harness.window->statusBar()->currentMessage()));

    const QString pdf = files.filePath("both.pdf");
    DialogAnswer answer;
    answer.client = QStringLiteral("Two days client");
    harness.answerer.clear();
    harness.answerer.expect(fillReportDialog(answer));
    harness.answerer.expect(ModalAnswerer::saveAs(pdf));
    harness.child<QAction>("actionCreateReport")->trigger();
    QCOMPARE(harness.answerer.pending(), 0);
    const QString text = pdfText(pdf);
    // The combined report names both source files.
    QVERIFY2(text.contains(QStringLiteral("day1.txt")) && text.contains(QStringLiteral("day2.txt")),
             qPrintable(text.left(2000)));
    QVERIFY2(text.contains(QStringLiteral("394")), qPrintable(text.left(3000)));

    // Open starts afresh.
    harness.answerer.clear();
    harness.answerer.expect(ModalAnswerer::saveAs(second));
    // Opening a file ends the two-file report.
    harness.child<QAction>("actionOpenFile")->trigger();
    QCOMPARE(harness.answerer.pending(), 0);
    harness.answerer.clear();
    harness.answerer.expect(fillReportDialog(answer));
    harness.answerer.expect(ModalAnswerer::saveAs(files.filePath("single.pdf")));
    harness.child<QAction>("actionCreateReport")->trigger();
    QCOMPARE(harness.answerer.pending(), 0);
    const QString again = pdfText(files.filePath("single.pdf"));
    // The single-file report lacks the first day's file and the combined count.
    QVERIFY(!again.contains(QStringLiteral("day1.txt")));
    QVERIFY(!again.contains(QStringLiteral("394")));
}

// A download replaces what was shown; the report actions wait while it runs.
void ReportWindowTest::downloadStartsAfresh()
{
    WindowHarness harness;
    QVERIFY(harness.window->openDataFile(writeFile("day1.txt", sample())));
    QAction *create = harness.child<QAction>("actionCreateReport");
    QVERIFY(create->isEnabled());

    // A file dialog is expected during the download and is answered with cancel. pending()
    // reaching 0 at 784 shows that it appeared.
    harness.answerer.expect(ModalAnswerer::cancelFileDialog());
    harness.clickDownload();
    // The report and Add File actions are disabled while the download runs.
    QVERIFY(!create->isEnabled());
    QVERIFY(!harness.child<QAction>("actionAddFile")->isEnabled());
    QVERIFY(harness.waitForCommands());
    // The harness's tester sends the sample as the downloaded data.
    QVERIFY(harness.tester.send(sample()));
    QTRY_VERIFY_WITH_TIMEOUT(!harness.window->isDownloading() && harness.answerer.pending() == 0,
                             15000);
    QVERIFY(create->isEnabled());

    harness.answerer.clear();
    harness.answerer.expect(ModalAnswerer::saveAs(writeFile("day2.txt", sample())));
    harness.child<QAction>("actionAddFile")->trigger();
    QCOMPARE(harness.answerer.pending(), 0);
    // The downloaded data counts as the first file, so the added day2.txt makes two.
    QVERIFY2(harness.window->statusBar()->currentMessage().contains("2 files, 394 records"),
             qPrintable(harness.window->statusBar()->currentMessage()));
}

// Creates the application object and runs the private slots in their declared order.
QTEST_MAIN(ReportWindowTest)
#include "tst_report.moc"
