// SPDX-License-Identifier: GPL-3.0-or-later
#include "busyindicator.h"
#include "paintcounter.h"
#include "statusbarlook.h"
#include "stylerows.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

// The status bar's busy indicator under each style the program may run with: it moves while
// shown, repaints only itself, and stops when hidden.
class BusyIndicatorTest : public QObject
{
    Q_OBJECT

private slots:
    void animatesAlone_data();
    void animatesAlone();
};

void BusyIndicatorTest::animatesAlone_data()
{
    StyleRows::add();
}

void BusyIndicatorTest::animatesAlone()
{
    QFETCH(QString, style);
    StyleRows::apply(style);

    QMainWindow window;
    window.resize(400, 200);
    new StatusBarLook(window.statusBar());
    window.statusBar()->showMessage("Now initiate the download on the tester");
    auto *indicator = new BusyIndicator(&window);
    indicator->setMaximumSize(100, 15);
    window.statusBar()->addPermanentWidget(indicator, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(indicator->isAnimating());
    // A modest frame rate: at most 25 frames a second.
    QVERIFY(BusyIndicator::frameInterval() >= 40);

    const int framesBefore = indicator->frameCount();
    QTRY_VERIFY_WITH_TIMEOUT(indicator->frameCount() > framesBefore + 1, 10000);
    PaintCounter barPaints(window.statusBar());
    PaintCounter ownPaints(indicator);
    const int start = indicator->frameCount();
    QTRY_VERIFY_WITH_TIMEOUT(indicator->frameCount() >= start + 8 && ownPaints.paints >= 8, 20000);
    // Visibly busy: what it shows changes from one frame to the next.
    const QImage before = indicator->grab().toImage();
    const int shown = indicator->frameCount();
    QTRY_VERIFY_WITH_TIMEOUT(indicator->frameCount() != shown, 10000);
    QVERIFY(indicator->grab().toImage() != before);
    // Only the indicator repaints; the status bar and its message are left alone.
    QCOMPARE(barPaints.paints, 0);

    window.statusBar()->removeWidget(indicator);
    QVERIFY(!indicator->isVisible());
    QVERIFY(!indicator->isAnimating());
}

QTEST_MAIN(BusyIndicatorTest)
#include "tst_busyindicator.moc"
