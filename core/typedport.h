// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

// A port the user types in place of one from the list (Other Port...): what the system lets
// the user type, and which device it names. A device path on Linux (/dev/serial/by-id/...,
// the tester simulator's link); a COM port on Windows, kept as \\.\COM7 so that it is never
// taken for the listed port COM7. One version per system.
struct TypedPort
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // The question that asks for it.
    static QString prompt();

    // The path to open for typed. Empty when typed names no port that can be tried, with
    // problem and advice saying why.
    static QString check(const QString &typed, QString *problem, QString *advice);

    // Whether a stored port name is such a path that can be offered again, as opposed to the
    // name of a listed port.
    static bool isOfferable(const QString &storedName);

    // Whether the checked path and a listed port's device path name the same device.
    static bool sameDevice(const QString &path, const QString &devicePath);
};
