// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "dialoglanguage.h"
#include "mainwindow.h"
#include "programsettings.h"
#include "translations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QObject>
#include <QTranslator>

#include <cstdio>
#include <memory>

// Untranslated on purpose: it is said exactly when no catalogue could be installed.
static void reportMissingCatalogues()
{
    QStringList directories;
    for (const QString &directory : searchedTranslationsDirectories())
        directories.append(QDir::toNativeSeparators(directory));
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString line = QStringLiteral("%1: no translation catalogue (*.qm) found in %2\n")
                             .arg(program, directories.join(QLatin1String(", ")));
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

int runStartUpCycles()
{
    bool restart = false;
    do {
        // Declared first, so the window goes before its translators do.
        QObject translationOwner;
        const QString dir = translationsDirectory();
        if (!installTranslations(&translationOwner, dir)) {
            // A cancelled dialog is the user's answer; finding nothing to offer is a fault of
            // the installation, and a desktop menu would otherwise show nothing at all.
            if (applicationCatalogues(dir).isEmpty()) {
                reportMissingCatalogues();
                return 1;
            }
            return 0;
        }

        MainWindow window;
        window.show();
        QApplication::exec();
        restart = window.isRestartRequested();
    } while (restart);
    return 0;
}

bool installTranslations(QObject *owner, const QString &dir)
{
    auto *application = new QTranslator(owner);
    const bool loaded = loadApplicationTranslation(application, dir);
    if (loaded)
        QCoreApplication::installTranslator(application);

    // Without a chosen language this is the language in force before, at a first start the
    // system's, so the toolkit's own dialogs still speak it where a catalogue exists.
    const QString language = QLocale().name().left(2);
    auto *toolkit = new QTranslator(owner);
    if (toolkit->load(QStringLiteral("%1/qt_%2.qm").arg(dir, language)))
        QCoreApplication::installTranslator(toolkit);

    return loaded;
}

bool loadApplicationTranslation(QTranslator *translator, const QString &dir)
{
    if (!loadStoredCatalogue(translator, ProgramSettings::languageFilePath())) {
        auto dialog = std::make_unique<DialogLanguage>(dir);
        if (dialog->languageCount() == 0)
            return false;
        if (dialog->exec() == QDialog::Rejected)
            return false;
        const QString chosen = dialog->selectedFilePath();
        dialog.reset();
        if (!translator->load(chosen))
            return false;
    }

    QLocale::setDefault(QLocale(ProgramSettings::languageCode()));
    return true;
}
