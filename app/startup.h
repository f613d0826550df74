// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QObject;
class QTranslator;

// Runs the program's start-up cycles on the existing application object: install the
// catalogues, show a main window, run the event loop, and again while the closed window asks
// for a restart after a language change. Returns the process exit status: 0, or 1 when no
// catalogue could be found at all.
int runStartUpCycles();

// The interface language of one cycle: the application's own catalogue (the stored choice, or
// the language dialog's) and the toolkit's catalogue for the same language.

// Creates both translators as children of owner, so that destroying owner removes them from
// the application again. True when the application's catalogue was loaded and installed; the
// toolkit's catalogue ("qt_" plus the language code) is tried either way.
bool installTranslations(QObject *owner, const QString &dir);

// Loads the stored catalogue into translator, or asks for one with the language dialog when
// that fails. On success the chosen language has become the default locale.
bool loadApplicationTranslation(QTranslator *translator, const QString &dir);
