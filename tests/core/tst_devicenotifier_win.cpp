// SPDX-License-Identifier: GPL-3.0-or-later
// Word of plugged ports on Windows: WM_DEVICECHANGE is sent to the notifier's hidden window as
// the system sends it, and only the arrival and removal of COM ports are heard.
#include "devicenotifier.h"
#include "portwatcher.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <windows.h>

#include <dbt.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The interface class the notifier is expected to hear: the announcements test marks its arrival
// and removal as heard, while the same record under UsbDeviceInterface is not.
const GUID ComPortInterface = {
    0x86e0d1e0, 0x8089, 0x11d0, {0x9c, 0xe4, 0x08, 0x00, 0x3e, 0x30, 0x1f, 0x73}};
// GUID_DEVINTERFACE_USB_DEVICE: an interface that is not a port's.
const GUID UsbDeviceInterface = {
    0xa5dcbf10, 0x6530, 0x11d2, {0x90, 0x1f, 0x00, 0xc0, 0x4f, 0xb9, 0x51, 0xed}};

// The hidden windows of the notifiers of this thread: top-level ones, or message-only ones
// where the session has no desktop.
std::vector<HWND> notifierWindows()
{
    // The search goes by this class name, so it has to be the one the notifier's window is
    // registered under; if the two part, every count below reads zero.
    const wchar_t className[] = L"RaduzLumadexDeviceNotifier";
    std::vector<HWND> windows;
    const DWORD thread = ::GetCurrentThreadId();
    // Both parents are searched: GetDesktopWindow finds top-level windows and HWND_MESSAGE finds
    // message-only ones, so the count is right whichever kind the session allows.
    for (const HWND parent : {::GetDesktopWindow(), HWND_MESSAGE}) {
        HWND window = nullptr;
        // Passing the last window found as the child to start after walks through every match;
        // FindWindowExW gives null once none is left, which ends the loop.
        while ((window = ::FindWindowExW(parent, window, className, nullptr))) {
            // Only windows owned by this thread are counted, so a notifier in another thread or
            // process does not change the counts the tests compare.
            if (::GetWindowThreadProcessId(window, nullptr) == thread)
                windows.push_back(window);
        }
    }
    return windows;
}

// What the system hands over with one announcement.
struct Announcement
{
    // Every builder below sets the event itself, so this default only matters to a record built by
    // hand.
    WPARAM event = DBT_DEVICEARRIVAL;
    // The bytes of one DEV_BROADCAST record, laid out in place; the vector owns them, and each
    // copy of an Announcement carries its own copy.
    std::vector<char> data; // empty: none

    // An empty record goes out as lParam 0, which is how bare() sends DBT_DEVNODES_CHANGED and an
    // arrival without data; the pointer is valid only while this Announcement lives, so it must be
    // sent while still in scope.
    LPARAM parameter() const { return data.empty() ? 0 : reinterpret_cast<LPARAM>(data.data()); }
};

Announcement deviceInterface(WPARAM event, const GUID &interfaceClass)
{
    Announcement announcement;
    announcement.event = event;
    const wchar_t name[] = L"\\\\?\\FTDIBUS#VID_0403+PID_6001+A10K1234A#0000#{86e0d1e0}";
    // dbcc_name is a trailing array, so the buffer is the header plus the whole name; sizeof name
    // counts bytes including the closing null, and since the header already holds room for one
    // character, this is never too short.
    announcement.data.resize(sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) + sizeof name);
    auto *header = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W *>(announcement.data.data());
    // The size field covers the whole buffer, as the system fills it, so a reader checking it
    // finds the full name inside.
    header->dbcc_size = DWORD(announcement.data.size());
    header->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    header->dbcc_classguid = interfaceClass;
    std::memcpy(header->dbcc_name, name, sizeof name);
    return announcement;
}

Announcement port(WPARAM event)
{
    Announcement announcement;
    announcement.event = event;
    const wchar_t name[] = L"COM7";
    // The port record is built in the same way: header plus the whole wide name, null included,
    // here "COM7".
    announcement.data.resize(sizeof(DEV_BROADCAST_PORT_W) + sizeof name);
    auto *header = reinterpret_cast<DEV_BROADCAST_PORT_W *>(announcement.data.data());
    header->dbcp_size = DWORD(announcement.data.size());
    header->dbcp_devicetype = DBT_DEVTYP_PORT;
    std::memcpy(header->dbcp_name, name, sizeof name);
    return announcement;
}

Announcement volume(WPARAM event)
{
    Announcement announcement;
    announcement.event = event;
    announcement.data.resize(sizeof(DEV_BROADCAST_VOLUME));
    auto *header = reinterpret_cast<DEV_BROADCAST_VOLUME *>(announcement.data.data());
    header->dbcv_size = DWORD(announcement.data.size());
    header->dbcv_devicetype = DBT_DEVTYP_VOLUME;
    // Bit 0 is drive A, so 1 << 4, which is 16, marks the fifth letter.
    header->dbcv_unitmask = 1 << 4; // E:
    return announcement;
}

// No record at all: parameter() then gives 0.
Announcement bare(WPARAM event)
{
    Announcement announcement;
    announcement.event = event;
    return announcement;
}

void send(HWND window, const Announcement &announcement)
{
    ::SendMessageW(window, WM_DEVICECHANGE, announcement.event, announcement.parameter());
}

} // namespace

// Needed so QTest data columns can hold an Announcement; QFETCH copies it, and the copy's own
// vector is what parameter() points into.
Q_DECLARE_METATYPE(Announcement)

class DeviceNotifierWinTest : public QObject
{
    Q_OBJECT

private slots:
    void noWindowBeforeStart();
    void announcements_data();
    void announcements();
    void sentFromAnotherThread();
    void windowGoesWithTheNotifier();
    void watcherSaysWhenTheListDiffers();
};

void DeviceNotifierWinTest::noWindowBeforeStart()
{
    DeviceNotifier notifier;
    QVERIFY(notifierWindows().empty());
    notifier.start();
    // start() makes exactly one window in this thread, and the one after it below must not add
    // another.
    QCOMPARE(notifierWindows().size(), size_t(1));
    // A second start listens through the same window.
    notifier.start();
    QCOMPARE(notifierWindows().size(), size_t(1));
}

void DeviceNotifierWinTest::announcements_data()
{
    QTest::addColumn<Announcement>("announcement");
    QTest::addColumn<bool>("heard");

    QTest::newRow("COM port interface arrived")
        << deviceInterface(DBT_DEVICEARRIVAL, ComPortInterface) << true;
    QTest::newRow("COM port interface removed")
        << deviceInterface(DBT_DEVICEREMOVECOMPLETE, ComPortInterface) << true;
    QTest::newRow("port broadcast, arrived") << port(DBT_DEVICEARRIVAL) << true;
    QTest::newRow("port broadcast, removed") << port(DBT_DEVICEREMOVECOMPLETE) << true;
    QTest::newRow("port about to be removed") << port(DBT_DEVICEQUERYREMOVE) << false;
    QTest::newRow("port removal pending") << port(DBT_DEVICEREMOVEPENDING) << false;
    QTest::newRow("USB device interface arrived")
        << deviceInterface(DBT_DEVICEARRIVAL, UsbDeviceInterface) << false;
    QTest::newRow("volume arrived") << volume(DBT_DEVICEARRIVAL) << false;
    QTest::newRow("volume removed") << volume(DBT_DEVICEREMOVECOMPLETE) << false;
    QTest::newRow("device nodes changed") << bare(DBT_DEVNODES_CHANGED) << false;
    QTest::newRow("arrival without data") << bare(DBT_DEVICEARRIVAL) << false;
}

// A fresh notifier for each row, so a count left from an earlier row cannot add to this one.
void DeviceNotifierWinTest::announcements()
{
    QFETCH(Announcement, announcement);
    QFETCH(bool, heard);

    DeviceNotifier notifier;
    QSignalSpy changed(&notifier, &DeviceNotifier::changed);
    notifier.start();
    const std::vector<HWND> windows = notifierWindows();
    QCOMPARE(windows.size(), size_t(1));
    // Sent within the thread, the message is handled before SendMessage returns.
    send(windows.front(), announcement);
    // A heard announcement gives exactly one changed signal; a row that is not heard gives none,
    // including DBT_DEVICEQUERYREMOVE and DBT_DEVICEREMOVEPENDING, which come before the port is
    // gone.
    QCOMPARE(changed.count(), heard ? 1 : 0);
}

// The system sends from a thread of its own; the event loop hands the message over.
void DeviceNotifierWinTest::sentFromAnotherThread()
{
    DeviceNotifier notifier;
    QSignalSpy changed(&notifier, &DeviceNotifier::changed);
    notifier.start();
    const std::vector<HWND> windows = notifierWindows();
    QCOMPARE(windows.size(), size_t(1));
    const HWND window = windows.front();

    const Announcement unrelated = volume(DBT_DEVICEARRIVAL);
    const Announcement arrival = port(DBT_DEVICEARRIVAL);
    // The lambda captures window, unrelated and arrival by reference; they outlive the thread
    // because the wait below lasts until it has finished.
    std::unique_ptr<QThread> sender(QThread::create([&] {
        send(window, unrelated);
        send(window, arrival);
    }));
    sender->start();
    // SendMessageW from another thread blocks until the owning thread takes the message, and this
    // thread only takes it while QTRY_VERIFY_WITH_TIMEOUT spins the event loop; without that
    // spinning the sender would never finish.
    QTRY_VERIFY_WITH_TIMEOUT(sender->isFinished(), 10000);
    // Each SendMessage returned only once its message was handled, in order.
    QCOMPARE(changed.count(), 1);
}

void DeviceNotifierWinTest::windowGoesWithTheNotifier()
{
    {
        DeviceNotifier notifier;
        notifier.start();
        QCOMPARE(notifierWindows().size(), size_t(1));
    }
    // Leaving the scope destroyed the notifier, and its window went with it.
    QVERIFY(notifierWindows().empty());
}

void DeviceNotifierWinTest::watcherSaysWhenTheListDiffers()
{
    PortWatcher watcher;
    QSignalSpy portsChanged(&watcher, &PortWatcher::portsChanged);
    // A port that no machine has, so that whatever is present differs from it.
    PortInfo gone;
    gone.portName = "COM250";
    // The watcher starts from a list holding only the made-up port, so the first listing after a
    // change differs from it.
    watcher.start({gone});
    const std::vector<HWND> windows = notifierWindows();
    QCOMPARE(windows.size(), size_t(1));

    // The removal reaches the notifier at once, but the watcher lists the ports again and signals
    // later, so the test waits for the signal.
    send(windows.front(), port(DBT_DEVICEREMOVECOMPLETE));
    QVERIFY(portsChanged.wait(10000));
    QCOMPARE(portsChanged.count(), 1);
    // The made-up port is gone from the new list, which is what made it differ.
    QVERIFY(!watcher.ports().contains(gone));
}

QTEST_GUILESS_MAIN(DeviceNotifierWinTest)
#include "tst_devicenotifier_win.moc"
