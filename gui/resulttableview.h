#pragma once

#include <QByteArray>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;
class ResultTableFilter;
class ResultTableModel;

// The Table tab: the records of a reply or file as a table under their summary, with the
// notes found above and below them, a filter, "Only failed", sorting by any column and copying
// of the selected records as the lines they are in the data.
class ResultTableView : public QWidget
{
    Q_OBJECT

public:
    explicit ResultTableView(QWidget *parent = nullptr);

    // Shows the table inside data, or why there is none.
    void showData(const QByteArray &data);
    // Empties the view and says why, while a download is still running, for one.
    void showMessage(const QString &text);

    // The selected records' lines, in the order shown, each ended by a line feed.
    QString selectedLines() const;

public slots:
    void copySelection();

private:
    void setNotes(QLabel *label, const QStringList &lines);

    ResultTableModel *model;
    ResultTableFilter *filter;
    QLabel *summaryLabel;
    QLabel *notesAboveLabel;
    QLabel *notesBelowLabel;
    QLineEdit *filterEdit;
    QCheckBox *onlyFailedCheck;
    QTableView *tableView;
    QLabel *messageLabel;
    QStackedWidget *pages;
    QWidget *tablePage;
};
