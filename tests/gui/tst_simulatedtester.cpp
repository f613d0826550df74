// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"
#include "modalanswerer.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The window on Windows, end to end, as a user works it: a simulated tester answers on COM7
// (the test runner links it to a pseudo-terminal of the Linux host), the chooser lists the
// port, Download fetches the tester's stored results, the Table counts them and the save
// dialog writes them byte for byte.
class SimulatedTesterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void downloadAndSave();
};

void SimulatedTesterTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName("Varnholt");
    QCoreApplication::setApplicationName("Varnholt Raduz Quillon");
    QCoreApplication::setApplicationVersion("1.0.5");
}

void SimulatedTesterTest::downloadAndSave()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("results.txt"));
    QFile sample(QStringLiteral(LUMADEX_SOURCE_DIR "/tools/testersim/sample-results.txt"));
    QVERIFY2(sample.open(QIODevice::ReadOnly), qPrintable(sample.fileName()));
    const QByteArray expected = sample.readAll();

    MainWindow window;
    window.show();
    auto *ports = window.findChild<QComboBox *>(QStringLiteral("comPorts"));
    QVERIFY(ports);
    QTRY_VERIFY_WITH_TIMEOUT(ports->findText(QStringLiteral("COM7"), Qt::MatchStartsWith) >= 0,
                             20000);
    ports->setCurrentIndex(ports->findText(QStringLiteral("COM7"), Qt::MatchStartsWith));

    ModalAnswerer answerer;
    answerer.expect(ModalAnswerer::saveAs(saved));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("downloadBtn")),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isDownloading() && answerer.pending() == 0, 120000);
    QCOMPARE(window.downloadedData(), expected);

    bool counted = false;
    for (const QLabel *label : window.findChildren<QLabel *>())
        counted =
            counted || label->text().contains(QStringLiteral("197 records: 186 passed, 11 failed"));
    QVERIFY(counted);

    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);
}

QTEST_MAIN(SimulatedTesterTest)
#include "tst_simulatedtester.moc"
