#include "translations.h"

#include "dialoglanguage.h"
#include "programdata.h"
#include "settingskeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <memory>

// Beside the executable, then below the installation prefix.
static QStringList programTranslationsDirectories()
{
    QStringList directories;
    for (const QString &directory : ProgramData::directories())
        directories.append(directory + QLatin1Char('/') + SettingsKeys::TranslationsDirectory);
    return directories;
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
    // The loader's own fallbacks apply (".qm" appended, then shortened at "_" or "."), so a
    // stored path keeps working when only the suffix or the country part differs.
    const QString stored = QSettings().value(SettingsKeys::DialogLanguageFilePath).toString();
    if (!translator->load(stored)) {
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

    QLocale::setDefault(
        QLocale(QSettings().value(SettingsKeys::DialogLanguageIso639Code).toString()));
    return true;
}

QStringList applicationCatalogues(const QString &dir)
{
    QStringList paths;
    const QFileInfoList entries = QDir(dir).entryInfoList({QStringLiteral("*.qm")}, QDir::Files,
                                                          QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (!entry.fileName().startsWith(QLatin1String("qt_")))
            paths.append(entry.filePath());
    }
    return paths;
}

QString catalogueLanguageCode(const QString &cataloguePath)
{
    return cataloguePath.mid(cataloguePath.size() - 5, 2);
}

QString translationsDirectory()
{
    // Started from a desktop menu the working directory is the home folder, where nothing of
    // the program lies; the catalogues that ship with it are beside the executable or, once
    // installed, below the installation prefix.
    if (QDir(SettingsKeys::TranslationsDirectory).exists())
        return SettingsKeys::TranslationsDirectory;
    const QStringList candidates = programTranslationsDirectories();
    for (const QString &directory : candidates) {
        if (QDir(directory).exists())
            return directory;
    }
    return candidates.first();
}

QStringList searchedTranslationsDirectories()
{
    const QString inWorkingDirectory = QDir(SettingsKeys::TranslationsDirectory).absolutePath();
    if (QDir(SettingsKeys::TranslationsDirectory).exists())
        return {inWorkingDirectory};
    return QStringList{inWorkingDirectory} + programTranslationsDirectories();
}
