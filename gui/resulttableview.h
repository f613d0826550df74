// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;
class QThread;
class NotesArea;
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
    // How the data of the latest showData() came to an end.
    enum class DataEnd { Complete, Cancelled, LineLost };

    // The pause in typing after which the filter text is matched, in milliseconds.
    static constexpr int FilterPauseMs = 250;

    explicit ResultTableView(QWidget *parent = nullptr);
    ~ResultTableView() override;

    // Shows the table inside data, or why there is none. The data is read on a thread of its
    // own, so that a reply of megabytes does not hold up the window; tableShown() follows.
    // The filter and "Only failed" start afresh with every new data.
    void showData(const QByteArray &data);
    bool isBuilding() const { return !builders.isEmpty(); }
    // Says, beside the summary, that the data of the latest showData() is what arrived of a
    // download that was cancelled or lost its line. showData() starts again from Complete.
    void setDataEnd(DataEnd end);
    // Empties the view and says why, while a download is still running, for one.
    void showMessage(const QString &text);

    // Whether a typed filter text is still waiting for the pause or being matched.
    bool isFiltering() const;
    bool isWaitingForPause() const { return filterPause.isActive(); }

    // The selected records' lines, in the order shown, each ended by a line feed.
    QString selectedLines() const;

public slots:
    void copySelection();

protected:
    void changeEvent(QEvent *event) override;

signals:
    // The table of the latest showData() is in place (or the message that there is none).
    void tableShown();
    // The shown records follow the filter text and "Only failed" as they now stand.
    void filterApplied();

private:
    void present(const ResultTable &table);
    void resetFilter();
    void matchFilterText();
    void filterChanged();
    void showSummary();
    // The first lines of `count` notes.
    void setNotes(NotesArea *area, const QStringList &firstLines, qsizetype count);
    void keepRowsInSight();

    ResultTableModel *model;
    ResultTableFilter *filter;
    QLabel *summaryLabel;
    NotesArea *notesAbove;
    NotesArea *notesBelow;
    QLineEdit *filterEdit;
    QCheckBox *onlyFailedCheck;
    QLabel *shownLabel;
    QTableView *tableView;
    QLabel *messageLabel;
    QStackedWidget *pages;
    QWidget *tablePage;
    // Threads still reading data; only the latest request's table is shown.
    QList<QThread *> builders;
    int latestRequest = 0;
    // Typing restarts the pause; its end matches the text on a thread, whose outcome is shown
    // only if it is the latest.
    QTimer filterPause;
    QList<QThread *> matchers;
    int latestMatch = 0;
    DataEnd dataEnd = DataEnd::Complete;
    QString messageText;
};
