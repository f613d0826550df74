// SPDX-License-Identifier: GPL-3.0-or-later
#include "resulttableview.h"

#include "notesarea.h"
#include "resulttable.h"
#include "resulttablefilter.h"
#include "resulttablemodel.h"
#include "tablesummary.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Notes are a device's header lines and an end marker; a file whose table is short can have
// many more, and a label of thousands of lines would make the window crawl.
constexpr int NotesShown = 20;
// Where room is short, the notes give way before the table shows fewer records than this.
constexpr int RowsInSight = 4;

} // namespace

// The view stacks a message page and a table page. Text typed into the filter field waits for a
// pause before it is matched on a thread. Parsing and matching both run on threads, and only the
// latest request of each kind is shown. The view starts on an empty message.
ResultTableView::ResultTableView(QWidget *parent)
    : QWidget(parent), model(new ResultTableModel(this)), filter(new ResultTableFilter(model, this))
{
    summaryLabel = new QLabel(this);
    summaryLabel->setObjectName(QStringLiteral("tableSummaryLabel"));
    summaryLabel->setTextFormat(Qt::PlainText);
    summaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A German summary is long; cut at the window's edge, it does not widen the window.
    summaryLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    notesAbove = new NotesArea(QStringLiteral("notesAboveLabel"), this);
    notesBelow = new NotesArea(QStringLiteral("notesBelowLabel"), this);

    filterEdit = new QLineEdit(this);
    filterEdit->setObjectName(QStringLiteral("tableFilterEdit"));
    filterEdit->setPlaceholderText(tr("Filter: rows containing this text"));
    filterEdit->setClearButtonEnabled(true);
    auto *filterLabel = new QLabel(tr("F&ilter:"), this);
    filterLabel->setObjectName(QStringLiteral("tableFilterLabel"));
    filterLabel->setBuddy(filterEdit);
    onlyFailedCheck = new QCheckBox(tr("Only f&ailed"), this);
    onlyFailedCheck->setObjectName(QStringLiteral("onlyFailedCheck"));
    shownLabel = new QLabel(this);
    shownLabel->setObjectName(QStringLiteral("tableShownLabel"));

    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("resultTableView"));
    tableView->setModel(filter);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setWordWrap(false);
    // Rows are made as short as the header allows, so more records fit in sight.
    tableView->verticalHeader()->setDefaultSectionSize(
        tableView->verticalHeader()->minimumSectionSize());
    // No column is sorted until the user clicks one: the records keep the data's order.
    tableView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tableView->setSortingEnabled(true);

    auto *copyAction = new QAction(tr("Copy"), tableView);
    copyAction->setObjectName(QStringLiteral("actionCopyRows"));
    copyAction->setShortcut(QKeySequence::Copy);
    // WidgetShortcut makes the copy shortcut act only while the table has focus, so it leaves
    // copying in the filter field alone.
    copyAction->setShortcutContext(Qt::WidgetShortcut);
    tableView->addAction(copyAction);
    tableView->setContextMenuPolicy(Qt::ActionsContextMenu);

    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("tableMessageLabel"));
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);

    tablePage = new QWidget(this);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filterEdit, 1);
    filterRow->addWidget(onlyFailedCheck);
    filterRow->addWidget(shownLabel);
    auto *tableLayout = new QVBoxLayout(tablePage);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(summaryLabel);
    tableLayout->addWidget(notesAbove);
    tableLayout->addLayout(filterRow);
    tableLayout->addWidget(tableView, 1);
    tableLayout->addWidget(notesBelow);

    pages = new QStackedWidget(this);
    pages->addWidget(messageLabel);
    pages->addWidget(tablePage);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);

    // Single-shot and restarted on every keystroke, so matching starts only once typing pauses for
    // FilterPauseMs.
    filterPause.setSingleShot(true);
    filterPause.setInterval(FilterPauseMs);
    connect(&filterPause, &QTimer::timeout, this, &ResultTableView::matchFilterText);
    connect(filterEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Emptied, every record is shown again at once; there is nothing to match.
        if (text.isEmpty())
            matchFilterText();
        else
            filterPause.start();
    });
    // Return skips the rest of the pause. Without a pending pause, the text is already matched or
    // being matched.
    connect(filterEdit, &QLineEdit::returnPressed, this, [this] {
        if (filterPause.isActive())
            matchFilterText();
    });
    // "Only failed" reads only the verdicts, so it applies at once without a thread.
    connect(onlyFailedCheck, &QCheckBox::toggled, this, [this](bool checked) {
        filter->setOnlyFailed(checked);
        filterChanged();
    });
    connect(copyAction, &QAction::triggered, this, &ResultTableView::copySelection);

    // Starting on the message page also puts every field into the state that a new table expects.
    showMessage(QString());
}

ResultTableView::~ResultTableView()
{
    // A thread must not outlive the view it reports to; reading ends within a second or so.
    for (QThread *thread : std::as_const(builders) + std::as_const(matchers)) {
        // Waiting for each thread before deleting it keeps a thread from writing its result after
        // the view is gone.
        thread->wait();
        delete thread;
    }
}

void ResultTableView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new font or style changes row and header heights, so the minimum height is measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        keepRowsInSight();
}

// Measured once the header has its columns and the style has polished it.
void ResultTableView::keepRowsInSight()
{
    // With rows 20 px high, for example, the four rows take 80 px. Header, scroll bar and both
    // frame edges are added.
    const int rows = RowsInSight * tableView->verticalHeader()->defaultSectionSize();
    tableView->setMinimumHeight(tableView->horizontalHeader()->sizeHint().height() + rows +
                                tableView->horizontalScrollBar()->sizeHint().height() +
                                2 * tableView->frameWidth());
}

// Each call takes a new request number. A table parsed for an older request is deleted with its
// thread but never shown.
void ResultTableView::showData(const QByteArray &data)
{
    showMessage(tr("Building the table…"));
    const int request = ++latestRequest;
    auto table = std::make_shared<ResultTable>();
    // The thread holds its own copy of data and shares the table through the pointer, which
    // outlives the thread until the finished handler has run.
    QThread *builder = QThread::create([data, table] { *table = ResultTable::parse(data); });
    builders.append(builder);
    connect(builder, &QThread::finished, this, [this, builder, request, table] {
        builders.removeOne(builder);
        builder->deleteLater();
        if (request != latestRequest)
            return;
        present(*table);
        emit tableShown();
    });
    builder->start();
}

void ResultTableView::setDataEnd(DataEnd end)
{
    // The summary is redrawn so it names how the download ended.
    dataEnd = end;
    showSummary();
}

void ResultTableView::present(const ResultTable &table)
{
    // Data without a table shows the summary text as a message, and showSummary adds how the
    // download ended.
    if (!table.hasTable()) {
        messageText = TableSummary::text(table);
        showSummary();
        return;
    }

    // The sort indicator is cleared before the model changes, so the new table keeps the data's
    // order.
    tableView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    model->setTable(table);
    setNotes(notesAbove, table.notesAbove(NotesShown), table.noteCountAbove());
    setNotes(notesBelow, table.notesBelow(NotesShown), table.noteCountBelow());
    // Without verdicts there is nothing to keep, so "Only failed" is offered only for a table that
    // has them.
    onlyFailedCheck->setEnabled(table.hasVerdicts());
    tableView->resizeColumnsToContents();
    keepRowsInSight();
    showSummary();
    pages->setCurrentWidget(tablePage);
}

void ResultTableView::showMessage(const QString &text)
{
    // A table still being read for an earlier request is not shown over this.
    ++latestRequest;
    // Complete is the default, so a later table reports a cancel or a lost line only when
    // setDataEnd says so.
    dataEnd = DataEnd::Complete;
    // The model reset also clears the filter's text, matches and "Only failed".
    model->setTable(ResultTable());
    resetFilter();
    summaryLabel->clear();
    setNotes(notesAbove, {}, 0);
    setNotes(notesBelow, {}, 0);
    messageText.clear();
    messageLabel->setText(text);
    pages->setCurrentWidget(messageLabel);
}

void ResultTableView::resetFilter()
{
    // The model's reset has made the filter forget its text and "Only failed"; the fields
    // follow without matching anything.
    ++latestMatch;
    filterPause.stop();
    // The blockers keep clearing the field and the box from starting a match or a refilter.
    const QSignalBlocker editBlocker(filterEdit);
    const QSignalBlocker checkBlocker(onlyFailedCheck);
    filterEdit->clear();
    onlyFailedCheck->setChecked(false);
    shownLabel->clear();
}

bool ResultTableView::isFiltering() const
{
    // True while a pause is pending or any matcher thread runs, even one whose result will be
    // dropped.
    return filterPause.isActive() || !matchers.isEmpty();
}

void ResultTableView::matchFilterText()
{
    filterPause.stop();
    const QString text = filterEdit->text();
    const int request = ++latestMatch;
    // An empty text needs no thread: every record is shown again at once.
    if (text.isEmpty()) {
        filter->setMatches(text, QBitArray());
        filterChanged();
        return;
    }

    // The copy shares the table's bytes and indexes; nothing changes them while it is read.
    const ResultTable table = model->table();
    auto rows = std::make_shared<QBitArray>();
    QThread *matcher =
        QThread::create([table, text, rows] { *rows = ResultTableFilter::match(table, text); });
    matchers.append(matcher);
    connect(matcher, &QThread::finished, this, [this, matcher, request, text, rows] {
        matchers.removeOne(matcher);
        matcher->deleteLater();
        // Only the latest text's outcome is shown. Results for text typed over are dropped.
        if (request != latestMatch)
            return;
        filter->setMatches(text, *rows);
        filterChanged();
    });
    matcher->start();
}

void ResultTableView::filterChanged()
{
    showSummary();
    // The record the user was on stays in sight; without one, the first shown record is.
    const QModelIndex current = tableView->currentIndex();
    if (current.isValid())
        tableView->scrollTo(current);
    else
        tableView->scrollToTop();
    emit filterApplied();
}

void ResultTableView::showSummary()
{
    const ResultTable &table = model->table();
    // messageText is set only by present() for data without a table, so this branch shows that
    // summary plus how the download ended.
    if (!messageText.isEmpty()) {
        switch (dataEnd) {
        case DataEnd::Complete:
            messageLabel->setText(messageText);
            break;
        case DataEnd::Cancelled:
            messageLabel->setText(messageText + QLatin1Char('\n') +
                                  tr("The download was cancelled."));
            break;
        case DataEnd::LineLost:
            messageLabel->setText(messageText + QLatin1Char('\n') +
                                  tr("The connection was lost during the download."));
            break;
        }
        pages->setCurrentWidget(messageLabel);
        return;
    }
    // On the empty message page there is no summary or count to show.
    if (!table.hasTable())
        return;

    QString summary = TableSummary::text(table);
    if (dataEnd == DataEnd::Cancelled)
        summary = tr("%1, download cancelled", "table summary").arg(summary);
    else if (dataEnd == DataEnd::LineLost)
        summary = tr("%1, connection lost during the download", "table summary").arg(summary);
    summaryLabel->setText(summary);

    if (filter->isFiltering())
        shownLabel->setText(tr("%1 of %2 shown").arg(filter->rowCount()).arg(table.rowCount()));
    else
        shownLabel->clear();
}

void ResultTableView::setNotes(NotesArea *area, const QStringList &firstLines, qsizetype count)
{
    QStringList shown = firstLines;
    // With 25 notes and 20 lines given, this adds "… and 5 more lines".
    if (count > firstLines.size())
        shown.append(tr("… and %n more lines", nullptr, int(count - firstLines.size())));
    area->setLines(shown);
}

QString ResultTableView::selectedLines() const
{
    // Selected rows are the filter's rows. Sorting them copies the records in the order they
    // appear, not the order in which they were selected.
    QList<int> rows;
    for (const QModelIndex &index : tableView->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());

    QString text;
    for (int row : rows) {
        // Each shown row is mapped to its record, so the copy holds the record's own line from the
        // data.
        const int sourceRow = filter->mapToSource(filter->index(row, 0)).row();
        text += model->table().recordLine(sourceRow) + QLatin1Char('\n');
    }
    return text;
}

void ResultTableView::copySelection()
{
    const QString text = selectedLines();
    // An empty selection leaves the clipboard as it was.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}
