#include "startup.h"

#include "mainwindow.h"
#include "translations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QObject>

#include <cstdio>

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
