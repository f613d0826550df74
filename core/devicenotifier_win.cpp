// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicenotifier.h"

#include <windows.h>

#include <dbt.h>

namespace {

const wchar_t WindowClass[] = L"RaduzLumadexDeviceNotifier";

// GUID_DEVINTERFACE_COMPORT of the driver kit's ntddser.h: the interface that serial port
// drivers announce for each port.
const GUID ComPortInterface = {
    0x86e0d1e0, 0x8089, 0x11d0, {0x9c, 0xe4, 0x08, 0x00, 0x3e, 0x30, 0x1f, 0x73}};

// A port came or went: the COM port interface, for which the window is registered, or the
// port announcement that the ports' class installer broadcasts, which also covers drivers
// that announce no interface. Everything else (disks, volumes, other interfaces) is not ours.
bool isPortChange(WPARAM event, LPARAM data)
{
    if (event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE)
        return false;
    const auto *header = reinterpret_cast<const DEV_BROADCAST_HDR *>(data);
    if (!header)
        return false;
    if (header->dbch_devicetype == DBT_DEVTYP_PORT)
        return true;
    if (header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE)
        return false;
    const auto *device = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W *>(data);
    return IsEqualGUID(device->dbcc_classguid, ComPortInterface);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DEVICECHANGE) {
        auto *notifier =
            reinterpret_cast<DeviceNotifier *>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (notifier && isPortChange(wParam, lParam))
            emit notifier->changed();
        return TRUE;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

bool registerWindowClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = WindowClass;
    return ::RegisterClassExW(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

// A hidden top-level window, never shown: the system broadcasts port announcements to
// top-level windows only, so neither a message-only window nor the toolkit's own windows
// (the command line has none) would hear them. Where no top-level window can be made (a
// session without a desktop), a message-only window still hears the COM port interface it
// is registered for. The toolkit's event loop hands the window its messages, since it runs
// in the thread that made it.
class DeviceNotifier::Listener
{
public:
    explicit Listener(DeviceNotifier *notifier)
    {
        const HINSTANCE instance = ::GetModuleHandleW(nullptr);
        if (!registerWindowClass(instance))
            return;
        for (const HWND parent : {HWND(nullptr), HWND_MESSAGE}) {
            window = ::CreateWindowExW(WS_EX_TOOLWINDOW, WindowClass, L"", WS_POPUP, 0, 0, 0, 0,
                                       parent, nullptr, instance, nullptr);
            if (window)
                break;
        }
        if (!window)
            return;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(notifier));
        DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
        filter.dbcc_size = sizeof filter;
        filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        filter.dbcc_classguid = ComPortInterface;
        // Without the registration the broadcasts are still heard.
        registration = ::RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    }

    ~Listener()
    {
        if (registration)
            ::UnregisterDeviceNotification(registration);
        if (window)
            ::DestroyWindow(window);
    }

    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;

private:
    HWND window = nullptr;
    HDEVNOTIFY registration = nullptr;
};

DeviceNotifier::DeviceNotifier(QObject *parent) : QObject(parent) {}

DeviceNotifier::~DeviceNotifier() = default;

void DeviceNotifier::start()
{
    if (!listener)
        listener = std::make_unique<Listener>(this);
}
