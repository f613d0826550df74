#include "mainwindow.h"
#include "portenumeration.h"
#include "settingskeys.h"
#include "sysfsfixture.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>

#include <memory>

// The port chooser: filled from the machine's ports, re-selecting the port used last.
class RefreshPortsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void entriesAndSelection_data();
    void entriesAndSelection();
    void refreshSelectsStoredPortNotCurrent();
    void noPorts();
    void destructionStoresCurrentPort();

private:
    static QComboBox *chooser(MainWindow &window)
    {
        return window.findChild<QComboBox *>("comPorts");
    }
    std::unique_ptr<SysfsFixture> sysfs;
};

void RefreshPortsTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName("Varnholt");
    QCoreApplication::setApplicationName("Varnholt Raduz Quillon");
}

void RefreshPortsTest::init()
{
    QSettings().clear();
    sysfs = std::make_unique<SysfsFixture>();
    sysfs->addFtdiAdapter("ttyUSB10");
    sysfs->addFtdiAdapter("ttyUSB2");
    sysfs->addPnpPort("ttyS0");
    sysfs->addPlatform8250Port("ttyS3");
    sysfs->addCdcAcmPort("ttyACM0");
    sysfs->addVirtualTty("tty1");
    QVERIFY2(sysfs->isValid(), qPrintable(sysfs->errorString()));
    PortEnumeration::setSysfsRoot(sysfs->root());
}

void RefreshPortsTest::cleanup()
{
    QSettings().clear();
}

void RefreshPortsTest::entriesAndSelection_data()
{
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<QString>("current");

    QTest::newRow("saved port present") << QVariant("ttyUSB2") << QString("ttyUSB2");
    QTest::newRow("saved port absent") << QVariant("ttyUSB7") << QString("ttyACM0");
    QTest::newRow("nothing saved") << QVariant() << QString("ttyACM0");
    // The store holds the port name; a device path matches nothing.
    QTest::newRow("device path saved") << QVariant("/dev/ttyUSB2") << QString("ttyACM0");
    QTest::newRow("case differs") << QVariant("TTYUSB2") << QString("ttyACM0");
}

void RefreshPortsTest::entriesAndSelection()
{
    QFETCH(QVariant, saved);
    QFETCH(QString, current);
    if (saved.isValid())
        QSettings().setValue(SettingsKeys::DevicePortName, saved);

    MainWindow window;
    QComboBox *ports = chooser(window);
    QStringList names;
    for (int i = 0; i < ports->count(); ++i) {
        names << ports->itemText(i);
        QCOMPARE(ports->itemData(i, Qt::UserRole).toString(), "/dev/" + ports->itemText(i));
        QVERIFY(ports->itemIcon(i).isNull());
    }
    QCOMPARE(names, QStringList({"ttyACM0", "ttyS0", "ttyUSB2", "ttyUSB10"}));
    QCOMPARE(ports->currentText(), current);
}

void RefreshPortsTest::refreshSelectsStoredPortNotCurrent()
{
    QSettings().setValue(SettingsKeys::DevicePortName, "ttyS0");
    MainWindow window;
    QComboBox *ports = chooser(window);
    ports->setCurrentIndex(ports->findText("ttyUSB10"));
    window.statusBar()->showMessage("untouched");

    // A port plugged in meanwhile shows up at the next refresh.
    sysfs->addFtdiAdapter("ttyUSB3");
    window.findChild<QAction *>("actionRefreshPorts")->trigger();

    QCOMPARE(ports->count(), 5);
    QCOMPARE(ports->itemText(3), QString("ttyUSB3"));
    QCOMPARE(ports->currentText(), QString("ttyS0"));
    QCOMPARE(window.statusBar()->currentMessage(), QString("untouched"));
    QCOMPARE(QSettings().value(SettingsKeys::DevicePortName).toString(), QString("ttyS0"));
}

void RefreshPortsTest::noPorts()
{
    SysfsFixture empty;
    PortEnumeration::setSysfsRoot(empty.root());
    MainWindow window;
    QComboBox *ports = chooser(window);
    QCOMPARE(ports->count(), 0);
    QCOMPARE(ports->currentIndex(), -1);
    QVERIFY(window.findChild<QPushButton *>("downloadBtn")->isEnabled());
}

void RefreshPortsTest::destructionStoresCurrentPort()
{
    {
        MainWindow window;
        chooser(window)->setCurrentIndex(chooser(window)->findText("ttyUSB10"));
    }
    QCOMPARE(QSettings().value(SettingsKeys::DevicePortName).toString(), QString("ttyUSB10"));

    SysfsFixture empty;
    PortEnumeration::setSysfsRoot(empty.root());
    {
        MainWindow window;
    }
    // An empty chooser stores an empty name.
    QCOMPARE(QSettings().value(SettingsKeys::DevicePortName).toString(), QString());
}

QTEST_MAIN(RefreshPortsTest)
#include "tst_refreshports.moc"
