// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialoglanguage.h"

#include "programsettings.h"
#include "translations.h"
#include "ui_dialoglanguage.h"

#include <QFileInfo>
#include <QLocale>

namespace {

// A language's name in its own tongue ("Deutsch"), as a user who speaks only that one finds it.
// The toolkit names English by its American variety, which the catalogue is not.
QString ownName(const QLocale &locale)
{
    if (locale.language() == QLocale::English)
        return QLocale::languageToString(QLocale::English);
    QString name = locale.nativeLanguageName();
    if (name.isEmpty())
        return QLocale::languageToString(locale.language());
    name[0] = name.at(0).toUpper();
    return name;
}

} // namespace

DialogLanguage::DialogLanguage(const QString &dir, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogLanguage>())
{
    const QString storedPath = ProgramSettings::languageFilePath();
    // Compared as files: the choice may have been stored relative to another working
    // directory, or in full while the list names it relative to this one.
    const QString storedFile = resolvedStoredCatalogue(storedPath);
    ui->setupUi(this);

    // The system's language, not the default locale: at a first start they are the same, and
    // later the stored path decides anyway.
    const QLocale system = QLocale::system();

    const QStringList catalogues = applicationCatalogues(dir);
    for (int n = 0; n < catalogues.size(); ++n) {
        const QString &path = catalogues.at(n);
        const QString code = catalogueLanguageCode(path);
        const QLocale locale(code);

        ui->languageCombo->addItem(ownName(locale));
        ui->languageCombo->setItemData(n, path, Qt::UserRole);
        ui->languageCombo->setItemData(n, code, Qt::UserRole + 1);

        // Later matches win, so of two catalogues in the system's language the last is taken.
        const bool matches =
            storedPath.isEmpty()
                ? locale.language() == system.language()
                : !storedFile.isEmpty() && QFileInfo(path).canonicalFilePath() == storedFile;
        if (matches)
            ui->languageCombo->setCurrentIndex(n);
    }
}

DialogLanguage::~DialogLanguage() = default;

QString DialogLanguage::selectedFilePath() const
{
    return ui->languageCombo->currentData(Qt::UserRole).toString();
}

QString DialogLanguage::selectedIso639Code() const
{
    return ui->languageCombo->currentData(Qt::UserRole + 1).toString();
}

int DialogLanguage::languageCount() const
{
    return ui->languageCombo->count();
}

void DialogLanguage::accept()
{
    ProgramSettings::setLanguage(selectedFilePath(), selectedIso639Code());
    QDialog::accept();
}
