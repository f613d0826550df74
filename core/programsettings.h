// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checklimits.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The program's choices in the settings store, each with its type, in one place. Every read and
// every write opens the store afresh and closes it again, so that no store stays open between
// two operations; values that belong together are written in one go. The keys are those of
// SettingsKeys, which the language dialog, the window and the command line have always used.
class ProgramSettings
{
public:
    // The chosen interface language: its catalogue's path as the language dialog listed it, and
    // its two-letter code. Empty when none has been chosen.
    static QString languageFilePath();
    static QString languageCode();
    static void setLanguage(const QString &filePath, const QString &code);

    // The main window's geometry and state, as the toolkit saved them; empty when none.
    static QByteArray windowGeometry();
    static QByteArray windowState();
    static void setWindowPlacement(const QByteArray &geometry, const QByteArray &state);

    // The port chosen last, by its name (or device path) and by the adapter's stable identity.
    static QString portName();
    static QString portIdentity();
    static void setPort(const QString &name, const QString &identity);

    // Where the last save went; empty before the first.
    static QString lastSavedFilePath();
    static void setLastSavedFilePath(const QString &path);

    // Whether .csv files are saved in the German convention; no value until the user has been
    // asked.
    static std::optional<bool> convertData();
    static void setConvertData(bool convert);

    // What the Report dialog remembers between reports: the installer's company, the inspector
    // and the instrument, written together when a report is made.
    static QString reportInstaller();
    static QString reportInspector();
    static QString reportInstrument();
    static void setReportPeople(const QString &installer, const QString &inspector,
                                const QString &instrument);

    // The limits of the report's checks as the user last set them; the defaults before.
    static CheckLimits reportLimits();
    static void setReportLimits(const CheckLimits &limits);
};
