// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

// The texts the user meets in the main window are looked up in the window's context, whichever
// of the window's parts shows them, so that one catalogue entry serves each text wherever its
// code lives.
struct WindowText
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};
