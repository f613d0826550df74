// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of the Wine tests: drives the toolkit-free Windows layer one command at a
// time. The Linux test sends one command per line on standard input (fields separated by
// tabs, text in UTF-8, bytes in hexadecimal), plays the tester on the pseudo-terminal behind
// the COM port, and judges the one-line replies; nothing is judged here.

#include "nativeport.h"
#include "portdevices.h"
#include "portfixture.h"

#include <windows.h>

#include <devguid.h>
#include <fcntl.h>
#include <io.h>
#include <setupapi.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> split(const std::string &line, char separator)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = line.find(separator, start);
        fields.push_back(line.substr(start, end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

std::string field(const std::vector<std::string> &fields, size_t index)
{
    return index < fields.size() ? fields[index] : std::string();
}

long number(const std::vector<std::string> &fields, size_t index)
{
    return std::strtol(field(fields, index).c_str(), nullptr, 0);
}

std::string toHex(const char *data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        const unsigned char byte = static_cast<unsigned char>(data[i]);
        hex += digits[byte >> 4];
        hex += digits[byte & 0xf];
    }
    return hex;
}

std::string fromHex(const std::string &hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::wstring toWide(const std::string &text)
{
    if (text.empty())
        return std::wstring();
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &wide[0], size);
    return wide;
}

std::string toUtf8(const std::wstring &text)
{
    if (text.empty())
        return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string narrow(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), &narrow[0], size, nullptr,
                        nullptr);
    return narrow;
}

void reply(const std::string &line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string kindName(Cv::PortErrorKind kind)
{
    switch (kind) {
    case Cv::PortErrorKind::PermissionDenied:
        return "denied";
    case Cv::PortErrorKind::Busy:
        return "busy";
    case Cv::PortErrorKind::NotFound:
        return "notfound";
    case Cv::PortErrorKind::Other:
        break;
    }
    return "other";
}

long long elapsedMs(Clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

// What the serial device does at open, after the port itself is open: the tester's line
// merged into the block read from the port, queues, purge, time-outs, then the block applied.
std::string configure(Cv::NativePort &port, const std::vector<std::string> &fields)
{
    DCB dcb;
    std::memset(&dcb, 0, sizeof dcb);
    dcb.DCBlength = sizeof(DCB);
    if (!port.getState(&dcb))
        return "failed\t" + std::to_string(port.lastError()) + "\tgetState";
    dcb.BaudRate = DWORD(number(fields, 3));
    dcb.ByteSize = BYTE(number(fields, 4));
    dcb.Parity = BYTE(number(fields, 5));
    dcb.StopBits = BYTE(number(fields, 6));
    dcb.fBinary = 1;
    dcb.fParity = 0;
    dcb.fOutxCtsFlow = 0;
    dcb.fOutxDsrFlow = 0;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fDsrSensitivity = 0;
    dcb.fTXContinueOnXoff = 1;
    dcb.fOutX = 0;
    dcb.fInX = 0;
    dcb.fErrorChar = 0;
    dcb.fNull = 0;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fAbortOnError = 0;
    dcb.XonLim = 100;
    dcb.XoffLim = 100;
    dcb.XonChar = 17;
    dcb.XoffChar = 19;
    dcb.EvtChar = 0;

    port.setEventMask(0);
    port.setQueueSizes(4096, 4096);
    port.purge();
    COMMTIMEOUTS timeouts = {};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = DWORD(number(fields, 1));
    timeouts.WriteTotalTimeoutMultiplier = 1;
    timeouts.WriteTotalTimeoutConstant = DWORD(number(fields, 2));
    port.setTimeouts(timeouts);
    if (!port.setState(dcb))
        return "failed\t" + std::to_string(port.lastError()) + "\tsetState";
    return "configured";
}

// Reads as the download does: until the expected count has arrived, a read fails, or an
// empty read follows data; before any data, up to emptyLimit empty reads.
std::string collect(Cv::NativePort &port, std::int64_t readSize, std::int64_t total,
                    long emptyLimit)
{
    std::string data;
    std::string sizes;
    std::string end = "nodata";
    std::vector<char> buffer(static_cast<size_t>(readSize));
    for (long empty = 0; empty < emptyLimit;) {
        std::int64_t count = 0;
        if (!port.read(buffer.data(), readSize, &count)) {
            end = "failed:" + std::to_string(port.lastError());
            break;
        }
        if (count == 0) {
            if (!data.empty()) {
                end = "silence";
                break;
            }
            ++empty;
            continue;
        }
        sizes += (sizes.empty() ? "" : ",") + std::to_string(count);
        data.append(buffer.data(), size_t(count));
        if (std::int64_t(data.size()) >= total) {
            end = "complete";
            break;
        }
    }
    return "collected\t" + (sizes.empty() ? std::string("-") : sizes) + "\t" +
           toHex(data.data(), data.size()) + "\t" + end;
}

std::string listDevices()
{
    std::vector<Cv::PortDevice> devices;
    if (!Cv::listPortDevices(&devices))
        return "failed\t" + std::to_string(GetLastError());
    for (const Cv::PortDevice &device : devices) {
        std::string ids;
        for (const std::wstring &id : device.hardwareIds)
            ids += (ids.empty() ? "" : "|") + toUtf8(id);
        reply("device\t" + toUtf8(device.friendlyName) + "\t" + toUtf8(device.physicalName) + "\t" +
              toUtf8(device.enumeratorName) + "\t" + ids + "\t" + toUtf8(device.portName));
    }
    return "end\t" + std::to_string(devices.size());
}

} // namespace

int main()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);

    Cv::NativePort port;
    PortFixture fixture;
    std::string line;
    reply("ready");
    while (std::getline(std::cin, line)) {
        const std::vector<std::string> fields = split(line, '\t');
        const std::string &command = fields.front();
        if (command == "quit") {
            break;
        } else if (command == "classify") {
            reply("kind\t" + kindName(Cv::classifyPortError(int(number(fields, 1)))));
        } else if (command == "path") {
            reply("path\t" + Cv::nativeDevicePath(field(fields, 1)));
        } else if (command == "open") {
            if (port.open(field(fields, 1)))
                reply("opened");
            else
                reply("failed\t" + std::to_string(port.lastError()) + "\t" +
                      kindName(Cv::classifyPortError(port.lastError())));
        } else if (command == "configure") {
            reply(configure(port, fields));
        } else if (command == "write") {
            const std::string bytes = fromHex(field(fields, 1));
            std::int64_t count = 0;
            const bool written = port.write(bytes.data(), std::int64_t(bytes.size()), &count);
            port.flush();
            reply(written ? "wrote\t" + std::to_string(count)
                          : "failed\t" + std::to_string(port.lastError()));
        } else if (command == "read") {
            std::vector<char> buffer(static_cast<size_t>(number(fields, 1)));
            std::int64_t count = 0;
            const Clock::time_point start = Clock::now();
            const bool ok = port.read(buffer.data(), std::int64_t(buffer.size()), &count);
            const std::string ms = std::to_string(elapsedMs(start));
            reply(ok ? "read\t" + std::to_string(count) + "\t" + ms + "\t" +
                           toHex(buffer.data(), size_t(count))
                     : "failed\t" + std::to_string(port.lastError()) + "\t" + ms);
        } else if (command == "collect") {
            reply(collect(port, number(fields, 1), number(fields, 2), number(fields, 3)));
        } else if (command == "close") {
            port.close();
            reply("closed");
        } else if (command == "add-device") {
            std::vector<std::wstring> ids;
            for (const std::string &id : split(field(fields, 2), '|'))
                ids.push_back(toWide(id));
            const std::string failure =
                fixture.add(toWide(field(fields, 1)), ids, toWide(field(fields, 3)));
            reply(failure.empty() ? "added" : "failed\t" + failure);
        } else if (command == "list") {
            reply(listDevices());
        } else if (command == "remove-devices") {
            reply("removed\t" + std::to_string(fixture.removeAll()));
        } else {
            reply("unknown\t" + command);
        }
    }
    port.close();
    return 0;
}
