// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// Watches the whole application for the modal dialogs that end a download: the save dialog is
// announced at the moment it is shown and then dismissed, as a user who cancels it would; a
// message box, which only a failure opens, is noted and closed.
class DialogCatcher : public QObject
{
    Q_OBJECT

public:
    explicit DialogCatcher(QObject *parent = nullptr);
    ~DialogCatcher() override;

    int saveDialogs() const { return saveDialogCount; }
    // The texts of the message boxes seen, one per line.
    QString messages() const { return messageTexts; }

signals:
    // Emitted while the dialog is being shown, before it has painted or run its loop.
    void saveDialogShown();
    void messageShown(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int saveDialogCount = 0;
    QString messageTexts;
};
