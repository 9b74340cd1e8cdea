/*
 * Runs one SQL text on one connection text and fills a read-only grid with up to a chosen number
 * of rows. The constructor places the controls at fixed positions; exec and the refresh button
 * both call LoadPreview, which opens a new connection each run, clears the grid, builds a "#"
 * column plus one column per result column, then reads rows until the limit or the end of data.
 * RowLimit turns the row-count text into that limit, and LayOut keeps the grid filling the area
 * below the controls.
 */
#include "data/dialogs/CDataSetPreviewDlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <cstdint>
#include <memory>

#include "data/DbConnection.h"
#include "data/VariantToDisplayText.h"
#include "data/dialogs/CDataRecordList.h"
#include "foundation/TextConversion.h"
#include "ui/BusyCursor.h"
#include "ui/ControlId.h"
#include "ui/UserFeedback.h"
#include "ui/DialogButtons.h"

namespace morvak {

namespace {

constexpr int kInitialRows = 200;
constexpr int kMargin = 15;
// The grid's top edge, just below the row of controls that ends at y 34.
constexpr int kTop = 42;
constexpr int kPreviewFieldWidth = 60;

// Every header and body cell is made here, so all text is left-aligned and vertically centred.
QTableWidgetItem* GridCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

}  // namespace

CDataSetPreviewDlg::CDataSetPreviewDlg(const QString& connectionText, const QString& sql, QWidget* parent)
    : QDialog(parent),
      connectionText_(connectionText),
      sql_(sql),
      grid_(WithControlId(new QTableWidget(this), kGridId)),
      rowCount_(WithControlId(new QLineEdit(this), kRowCountId)),
      maxRowCount_(WithControlId(new QLineEdit(this), kMaxRowCountId))
{
    setWindowTitle(QStringLiteral("数据集预览"));
    SetControlId(this, 15055);
    auto* rowLabel = new QLabel(QStringLiteral("当前预览行数"), this);
    auto* maxLabel = new QLabel(QStringLiteral("最大预览行数"), this);
    QPushButton* refresh = MakeCommandButton(QStringLiteral("刷新"), kRefreshId, this);
    connect(refresh, &QPushButton::clicked, this, &CDataSetPreviewDlg::LoadPreview);

    // The pattern allows digits only, but it also accepts empty text, which RowLimit must still
    // handle.
    rowCount_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), rowCount_));
    rowCount_->setText(QString::number(kInitialRows));
    maxRowCount_->setReadOnly(true);
    maxRowCount_->setText(QString::number(kMaxRows));

    rowLabel->setGeometry(kMargin, 12, 80, 20);
    rowCount_->setGeometry(kMargin + 82, 10, 60, 22);
    maxLabel->setGeometry(kMargin + 160, 12, 80, 20);
    maxRowCount_->setGeometry(kMargin + 242, 10, 60, 22);
    refresh->setGeometry(kMargin + 320, 9, 75, 24);

    grid_->setShowGrid(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    resize(640, 420);
    LayOut();
}

int CDataSetPreviewDlg::RowLimit(const QString& text)
{
    int32_t n = 0;
    if (!ParseInteger(text.trimmed(), n)) n = 0;
    // The unsigned cast makes any negative number huge, so one comparison caps both ends: -5
    // becomes 4294967291 and gives 10000, 12000 gives 10000, 250 stays 250, and 0 falls through to
    // 1.
    if (static_cast<uint32_t>(n) >= static_cast<uint32_t>(kMaxRows)) return kMaxRows;
    return n != 0 ? n : 1;
}

int CDataSetPreviewDlg::exec()
{
    // The query runs before the modal loop starts, so the grid is already filled when the window
    // first appears.
    LoadPreview();
    return QDialog::exec();
}

void CDataSetPreviewDlg::LoadPreview()
{
    const BusyCursor busy;
    DbConnection connection;
    // Failing here returns before the grid is cleared, so the previous run's rows stay on screen.
    if (!connection.Open(connectionText_)) return UserFeedback::Current().message(connection.LastError(), this);
    const std::unique_ptr<DbRecordset> rows = connection.Execute(sql_);
    if (!rows) return UserFeedback::Current().message(connection.LastError(), this);
    // The limit is read anew on each run, so a changed count takes effect on the next refresh.
    const int limit = RowLimit(rowCount_->text());
    QStringList names;
    for (const DbColumn& column : rows->Columns()) names.append(column.name);

    // Columns are cleared as well as rows, because a new result may have different column names.
    grid_->setRowCount(0);
    grid_->setColumnCount(0);
    // With no rows or no columns the grid stays fully empty, without even the "#" header.
    if (rows->IsEOF() || names.isEmpty()) return;
    grid_->setColumnCount(static_cast<int>(names.size()) + 1);
    grid_->setHorizontalHeaderItem(0, GridCell(QStringLiteral("#")));
    grid_->setColumnWidth(0, CDataRecordList::kNumberColumnWidth);
    for (int column = 0; column < names.size(); ++column) {
        grid_->setHorizontalHeaderItem(column + 1, GridCell(names[column]));
        grid_->setColumnWidth(column + 1, kPreviewFieldWidth);
    }
    // Painting is held off while cells are added, and turned back on once the loop ends.
    grid_->setUpdatesEnabled(false);
    // Rows are inserted one at a time, so after a break the grid holds exactly the rows read so
    // far; each value is looked up by column name.
    for (int row = 0; row < limit && !rows->IsEOF(); ++row) {
        grid_->insertRow(row);
        grid_->setItem(row, 0, GridCell(QString::number(row + 1)));
        for (int column = 0; column < names.size(); ++column) {
            QString text;
            VariantToDisplayText(rows->Value(names[column]), text);
            grid_->setItem(row, column + 1, GridCell(text));
        }
        if (!rows->MoveNext()) break;
    }
    grid_->setUpdatesEnabled(true);
    // An error met while moving through rows is shown after the rows read before it are painted.
    if (!rows->LastError().isEmpty()) UserFeedback::Current().message(rows->LastError(), this);
}

void CDataSetPreviewDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
}

void CDataSetPreviewDlg::LayOut()
{
    // Example: at 640×420 the grid is 610 wide and 363 high; the max calls stop a very small
    // window from giving a negative size.
    grid_->setGeometry(kMargin, kTop, std::max(0, width() - 2 * kMargin), std::max(0, height() - kTop - kMargin));
}

}  // namespace morvak
