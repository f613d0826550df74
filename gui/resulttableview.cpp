#include "resulttableview.h"

#include "resulttable.h"
#include "resulttablefilter.h"
#include "resulttablemodel.h"
#include "tablesummary.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Notes are a device's header lines and an end marker; a file whose table is short can have
// many more, and a label of thousands of lines would make the window crawl.
constexpr int NotesShown = 20;

// A label for text from the data: never read as rich text, and selectable for copying.
QLabel *dataLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(false);
    // A long line from the data is cut off at the window's edge instead of widening it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

ResultTableView::ResultTableView(QWidget *parent)
    : QWidget(parent), model(new ResultTableModel(this)), filter(new ResultTableFilter(model, this))
{
    summaryLabel = dataLabel(this, "tableSummaryLabel");
    notesAboveLabel = dataLabel(this, "notesAboveLabel");
    notesBelowLabel = dataLabel(this, "notesBelowLabel");

    filterEdit = new QLineEdit(this);
    filterEdit->setObjectName(QStringLiteral("tableFilterEdit"));
    filterEdit->setPlaceholderText(tr("Filter: rows containing this text"));
    filterEdit->setClearButtonEnabled(true);
    onlyFailedCheck = new QCheckBox(tr("Only f&ailed"), this);
    onlyFailedCheck->setObjectName(QStringLiteral("onlyFailedCheck"));

    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("resultTableView"));
    tableView->setModel(filter);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setWordWrap(false);
    tableView->verticalHeader()->setDefaultSectionSize(
        tableView->verticalHeader()->minimumSectionSize());
    // No column is sorted until the user clicks one: the records keep the data's order.
    tableView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tableView->setSortingEnabled(true);

    auto *copyAction = new QAction(tr("Copy"), tableView);
    copyAction->setObjectName(QStringLiteral("actionCopyRows"));
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setShortcutContext(Qt::WidgetShortcut);
    tableView->addAction(copyAction);
    tableView->setContextMenuPolicy(Qt::ActionsContextMenu);

    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("tableMessageLabel"));
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);

    tablePage = new QWidget(this);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterEdit, 1);
    filterRow->addWidget(onlyFailedCheck);
    auto *tableLayout = new QVBoxLayout(tablePage);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(summaryLabel);
    tableLayout->addWidget(notesAboveLabel);
    tableLayout->addLayout(filterRow);
    tableLayout->addWidget(tableView, 1);
    tableLayout->addWidget(notesBelowLabel);

    pages = new QStackedWidget(this);
    pages->addWidget(messageLabel);
    pages->addWidget(tablePage);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);

    connect(filterEdit, &QLineEdit::textChanged, filter, &ResultTableFilter::setFilterText);
    connect(onlyFailedCheck, &QCheckBox::toggled, filter, &ResultTableFilter::setOnlyFailed);
    connect(copyAction, &QAction::triggered, this, &ResultTableView::copySelection);

    showMessage(QString());
}

ResultTableView::~ResultTableView()
{
    // A thread must not outlive the view it reports to; reading ends within a second or so.
    for (QThread *builder : std::as_const(builders)) {
        builder->wait();
        delete builder;
    }
}

void ResultTableView::showData(const QByteArray &data)
{
    showMessage(tr("Building the table…"));
    const int request = ++latestRequest;
    auto table = std::make_shared<ResultTable>();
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

void ResultTableView::present(const ResultTable &table)
{
    if (!table.hasTable()) {
        showMessage(TableSummary::noTable());
        return;
    }

    tableView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    model->setTable(table);
    summaryLabel->setText(TableSummary::text(table));
    setNotes(notesAboveLabel, table.notesAbove(NotesShown), table.noteCountAbove());
    setNotes(notesBelowLabel, table.notesBelow(NotesShown), table.noteCountBelow());
    onlyFailedCheck->setEnabled(table.hasVerdicts());
    if (!table.hasVerdicts())
        onlyFailedCheck->setChecked(false);
    tableView->resizeColumnsToContents();
    pages->setCurrentWidget(tablePage);
}

void ResultTableView::showMessage(const QString &text)
{
    // A table still being read for an earlier request is not shown over this.
    ++latestRequest;
    model->setTable(ResultTable());
    summaryLabel->clear();
    setNotes(notesAboveLabel, {}, 0);
    setNotes(notesBelowLabel, {}, 0);
    messageLabel->setText(text);
    pages->setCurrentWidget(messageLabel);
}

void ResultTableView::setNotes(QLabel *label, const QStringList &firstLines, qsizetype count)
{
    QStringList shown = firstLines;
    if (count > firstLines.size())
        shown.append(tr("… and %n more lines", nullptr, int(count - firstLines.size())));
    label->setText(shown.join(QLatin1Char('\n')));
    label->setVisible(count > 0);
}

QString ResultTableView::selectedLines() const
{
    QList<int> rows;
    for (const QModelIndex &index : tableView->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());

    QString text;
    for (int row : rows) {
        const int sourceRow = filter->mapToSource(filter->index(row, 0)).row();
        text += model->table().recordLine(sourceRow) + QLatin1Char('\n');
    }
    return text;
}

void ResultTableView::copySelection()
{
    const QString text = selectedLines();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}
