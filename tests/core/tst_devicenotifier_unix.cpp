// SPDX-License-Identifier: GPL-3.0-or-later
// Word of plugged ports on Unix: changes in a device folder of the test's own, as the kernel
// and udev make them, reach the notifier and, once listed again, the port watcher.
#include "devicenotifier.h"
#include "portenumeration.h"
#include "portwatcher.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class DeviceNotifierUnixTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nothingBeforeStart();
    void followsTheStableNames();
    void watcherSaysWhenTheListDiffers();

private:
    bool touch(const QString &relativePath);

    QTemporaryDir devices;
    QTemporaryDir sysfs;
    QString previousDeviceRoot;
    QString previousSysfsRoot;
};

void DeviceNotifierUnixTest::init()
{
    QVERIFY(devices.isValid());
    QVERIFY(sysfs.isValid());
    previousDeviceRoot = PortEnumeration::deviceRoot();
    previousSysfsRoot = PortEnumeration::sysfsRoot();
    PortEnumeration::setDeviceRoot(devices.path());
    // An empty sysfs: the machine's own ports do not count.
    PortEnumeration::setSysfsRoot(sysfs.path());
}

void DeviceNotifierUnixTest::cleanup()
{
    PortEnumeration::setDeviceRoot(previousDeviceRoot);
    PortEnumeration::setSysfsRoot(previousSysfsRoot);
    QDir(devices.path()).removeRecursively();
    QDir().mkpath(devices.path());
}

bool DeviceNotifierUnixTest::touch(const QString &relativePath)
{
    QFile file(devices.filePath(relativePath));
    return file.open(QIODevice::WriteOnly);
}

void DeviceNotifierUnixTest::nothingBeforeStart()
{
    DeviceNotifier notifier;
    QSignalSpy changed(&notifier, &DeviceNotifier::changed);
    QVERIFY(touch("ttyUSB0"));
    notifier.start();
    QVERIFY(touch("ttyUSB1"));
    QVERIFY(changed.wait(10000));
    // The node made before the start was not heard: only the second one was.
    QCOMPARE(changed.count(), 1);
}

// serial/ and serial/by-id are made with the first adapter; changes inside them are heard
// once they are there.
void DeviceNotifierUnixTest::followsTheStableNames()
{
    DeviceNotifier notifier;
    QSignalSpy changed(&notifier, &DeviceNotifier::changed);
    notifier.start();

    QVERIFY(QDir(devices.path()).mkdir("serial"));
    QTRY_VERIFY_WITH_TIMEOUT(changed.count() > 0, 10000);
    changed.clear();
    QVERIFY(QDir(devices.path()).mkdir("serial/by-id"));
    QTRY_VERIFY_WITH_TIMEOUT(changed.count() > 0, 10000);
    changed.clear();
    QVERIFY(QFile::link("../../ttyUSB0", devices.filePath("serial/by-id/usb-FTDI-if00-port0")));
    QTRY_VERIFY_WITH_TIMEOUT(changed.count() > 0, 10000);
}

void DeviceNotifierUnixTest::watcherSaysWhenTheListDiffers()
{
    PortWatcher watcher;
    QSignalSpy portsChanged(&watcher, &PortWatcher::portsChanged);
    PortInfo gone;
    gone.portName = "ttyUSB7";
    watcher.start({gone});

    QVERIFY(touch("ttyUSB0"));
    QVERIFY(portsChanged.wait(10000));
    // The made-up sysfs knows no port.
    QCOMPARE(watcher.ports(), QList<PortInfo>());
    QCOMPARE(portsChanged.count(), 1);
}

QTEST_GUILESS_MAIN(DeviceNotifierUnixTest)
#include "tst_devicenotifier_unix.moc"
