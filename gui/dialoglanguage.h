// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DialogLanguage;
}

// Lets the user pick the interface language from the application catalogues in one folder.
// OK stores the choice; it takes effect when the next main window is built.
class DialogLanguage : public QDialog
{
    Q_OBJECT

public:
    // Lists the catalogues in dir, each language named in its own tongue, and preselects the
    // stored one or, with none stored, the one in the system's language.
    explicit DialogLanguage(const QString &dir, QWidget *parent = nullptr);
    ~DialogLanguage() override;

    // Path and two-letter code of the current entry; empty with nothing to choose from.
    QString selectedFilePath() const;
    QString selectedIso639Code() const;
    int languageCount() const;

    void accept() override;

private:
    const std::unique_ptr<Ui::DialogLanguage> ui;
};
