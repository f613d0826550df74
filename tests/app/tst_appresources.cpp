// SPDX-License-Identifier: GPL-3.0-or-later
#include "applicationidentity.h"
#include "desktopidentity.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QResource>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>

// The program's identity and its compiled-in images.
class AppResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void identity();
    void settingsFollowIdentity();
    void desktopEntryNamed();
    void bundleHoldsThreeImages();
    void image_data();
    void image();
    void iconReadsAtSmallSizes();
};

void AppResourcesTest::initTestCase()
{
    // Test mode sends QStandardPaths lookups to test-only locations, away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // Sets the names the later tests read, so it has to run before identity and
    // settingsFollowIdentity.
    DesktopIdentity::apply();
}

void AppResourcesTest::identity()
{
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Varnholt"));
    QCOMPARE(QCoreApplication::organizationDomain(), QStringLiteral("varnholt.de"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Varnholt Raduz Quillon"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.5"));
    QCOMPARE(QGuiApplication::desktopFileName(), ApplicationIdentity::DesktopFileName);
}

void AppResourcesTest::settingsFollowIdentity()
{
    // The store is addressed by organisation and application name, nothing else.
    const QString path = QSettings().fileName();
    // Only the tail is checked, because the folder in front of it depends on the platform.
    QVERIFY2(path.endsWith(QStringLiteral("/Varnholt/Varnholt Raduz Quillon.conf")),
             qPrintable(path));
}

void AppResourcesTest::desktopEntryNamed()
{
    // Wayland finds the window's icon through the entry of this name.
    const QString entry = QStringLiteral(LUMADEX_SOURCE_DIR "/resources/") +
                          ApplicationIdentity::DesktopFileName + QStringLiteral(".desktop");
    QFile file(entry);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(entry));
    const QByteArray content = file.readAll();
    // Both keys must fill a whole line, so a value that merely begins with the expected text
    // fails.
    QVERIFY(content.contains("\nIcon=" + ApplicationIdentity::DesktopFileName.toUtf8() + '\n'));
    QVERIFY(content.contains("\nExec=raduz-lumadex\n"));
}

void AppResourcesTest::bundleHoldsThreeImages()
{
    // Lists only the files at the resource root; an extra image or a renamed one changes the
    // sorted list.
    QStringList files = QDir(QStringLiteral(":/")).entryList(QDir::Files);
    files.sort();
    QCOMPARE(files, QStringList({"CorvaneSolar.png", "TessalySolar.png", "VarnholtQuillon.png"}));
}

void AppResourcesTest::image_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("window icon") << ":/VarnholtQuillon.png";
    QTest::newRow("Tessaly") << ":/TessalySolar.png";
    QTest::newRow("Corvane") << ":/CorvaneSolar.png";
}

void AppResourcesTest::image()
{
    QFETCH(QString, path);

    QResource resource(path);
    QVERIFY(resource.isValid());
    // Every image must be stored uncompressed.
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);

    // The file itself: a PNG whose header says 32 x 32, 8 bits per channel, RGBA.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    // The IHDR type sits at offset 12, after the 8-byte signature and the 4-byte chunk length;
    // width and height follow at 16 and 20, bit depth at 24 and colour type at 25.
    QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(qFromBigEndian<quint32>(png.constData() + 16), 32u);
    QCOMPARE(qFromBigEndian<quint32>(png.constData() + 20), 32u);
    QCOMPARE(int(png.at(24)), 8);
    QCOMPARE(int(png.at(25)), 6);

    // Decoding through QImage checks that a reader agrees with the header.
    const QImage image(path);
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(image.hasAlphaChannel());
    // Drawn on a transparent ground: the corners show through.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void AppResourcesTest::iconReadsAtSmallSizes()
{
    const QIcon icon(QStringLiteral(":/VarnholtQuillon.png"));
    for (int size : {16, 32}) {
        // Both sizes come from the single 32 px image; at 16 it is scaled down.
        const QImage image = icon.pixmap(size, size).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        // Enough opaque area to be seen at that size.
        int opaque = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                opaque += qAlpha(image.pixel(x, y)) > 128;
        }
        // More than a third of the area must be opaque: over 85 of 256 pixels at 16, over 341 of
        // 1024 at 32.
        QVERIFY2(opaque > size * size / 3, qPrintable(QString::number(opaque)));
    }
}

QTEST_MAIN(AppResourcesTest)
#include "tst_appresources.moc"
