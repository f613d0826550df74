#pragma once

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;
class QThread;
class ResultTable;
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
    ~ResultTableView() override;

    // Shows the table inside data, or why there is none. The data is read on a thread of its
    // own, so that a reply of megabytes does not hold up the window; tableShown() follows.
    void showData(const QByteArray &data);
    bool isBuilding() const { return !builders.isEmpty(); }
    // Empties the view and says why, while a download is still running, for one.
    void showMessage(const QString &text);

    // The selected records' lines, in the order shown, each ended by a line feed.
    QString selectedLines() const;

public slots:
    void copySelection();

signals:
    // The table of the latest showData() is in place (or the message that there is none).
    void tableShown();

private:
    void present(const ResultTable &table);
    // The first lines of `count` notes.
    void setNotes(QLabel *label, const QStringList &firstLines, qsizetype count);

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
    // Threads still reading data; only the latest request's table is shown.
    QList<QThread *> builders;
    int latestRequest = 0;
};
