/*
 * A main window that shows one workbook, a sheet at a time: a table view over SheetTableModel, a
 * tab bar of sheet names, and a File menu to open, reload and exit. It owns the FileSheetHost that
 * add-ins see and detaches it on destruction. Open reads the whole workbook into workbook_,
 * rebuilds the tabs and shows a sheet. Host writes go through SetCellText, which marks the window
 * modified and counts edits. SaveChanges writes CSV in place or asks for a new .xlsx path, and
 * closing with changes asks whether to save.
 */
#include "addin/host/SheetWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "addin/host/FileSheetHost.h"
#include "addin/host/SheetTableModel.h"
#include "data/WorkbookReader.h"
#include "data/WorkbookWriter.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

bool IsCsv(const QString& path)
{
    // Both .csv and .txt, in any letter case, are saved back as CSV.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("txt");
}

}  // namespace

SheetWindow::SheetWindow(QWidget* parent) : QMainWindow(parent), model_(new SheetTableModel(this))
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    view_ = new QTableView(central);
    view_->setModel(model_);
    // Cells cannot be edited through the view; they change only through SetCellText.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->verticalHeader()->setDefaultSectionSize(view_->verticalHeader()->minimumSectionSize());
    tabs_ = new QTabBar(central);
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    layout->addWidget(view_);
    layout->addWidget(tabs_, 0, Qt::AlignLeft);
    setCentralWidget(central);
    // Changes that already show sheet_ are skipped. When every tab is removed the index is -1,
    // which is ignored.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index != sheet_) ShowSheet(index);
    });

    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    QAction* open = file->addAction(QStringLiteral("打开(&O)..."));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] {
        const QString chosen =
            QFileDialog::getOpenFileName(this, QStringLiteral("打开"), QFileInfo(path_).absolutePath(),
                                         QStringLiteral("表格文件 (*.xlsx *.xlsm *.xls *.csv)"));
        QString error;
        // A cancelled dialog returns an empty path and does nothing.
        if (!chosen.isEmpty() && !Open(chosen, error)) UserFeedback::Current().message(error, this);
    });
    QAction* reload = file->addAction(QStringLiteral("重新读取(&R)"));
    reload->setObjectName(QStringLiteral("reload"));
    reload->setShortcut(QKeySequence::Refresh);
    connect(reload, &QAction::triggered, this, &SheetWindow::Reload);
    file->addSeparator();
    connect(file->addAction(QStringLiteral("退出(&X)")), &QAction::triggered, this, &QWidget::close);

    // The host starts with one reference, held by the window and released in the destructor.
    host_ = new FileSheetHost(this);
    resize(960, 640);
    UpdateTitle();
}

SheetWindow::~SheetWindow()
{
    // Detach comes before Release. If the add-in still holds references, its later calls get
    // E_FAIL instead of reaching a destroyed window.
    static_cast<FileSheetHost*>(host_)->Detach();
    host_->Release();
}

bool SheetWindow::Open(const QString& path, QString& error)
{
    Workbook workbook;
    QString reason;
    // Reading into a local workbook means a failed read leaves the shown workbook, path and tabs
    // untouched.
    if (!WorkbookReader::Read(path, workbook, reason)) {
        error = QStringLiteral("无法读取表格文件：%1").arg(reason);
        return false;
    }
    // On a reload of the same path the current sheet's name is kept, so that sheet is shown again
    // if it still exists. Otherwise the max with 0 below picks the first sheet.
    const QString shownName =
        path == path_ && sheet_ >= 0 ? workbook_.sheets[static_cast<size_t>(sheet_)].name : QString();
    // The model drops its pointer before workbook_ is replaced, because it points into the old
    // sheets.
    model_->SetSheet(nullptr);
    workbook_ = std::move(workbook);
    path_ = path;
    // Opening discards unsaved changes without asking.
    modified_ = false;
    sheet_ = -1;
    // Tab signals stay blocked while the tabs are rebuilt, so currentChanged doesn't call
    // ShowSheet on half-built tabs.
    const QSignalBlocker quiet(tabs_);
    while (tabs_->count() > 0) tabs_->removeTab(0);
    for (const WorkbookSheet& sheet : workbook_.sheets) tabs_->addTab(sheet.name);
    ShowSheet(std::max(workbook_.SheetIndex(shownName), 0));
    UpdateTitle();
    return true;
}

bool SheetWindow::Reload()
{
    QString error;
    if (Open(path_, error)) return true;
    UserFeedback::Current().message(error, this);
    return false;
}

bool SheetWindow::ShowSheet(int index)
{
    if (index < 0 || index >= static_cast<int>(workbook_.sheets.size())) {
        // An out-of-range index leaves the current sheet shown, unless the workbook has no sheets.
        if (workbook_.sheets.empty()) model_->SetSheet(nullptr);
        return false;
    }
    sheet_ = index;
    model_->SetSheet(&workbook_.sheets[static_cast<size_t>(index)]);
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(index);
    // The current cell moves to A1 of the new sheet, so ActiveRow then reports 1.
    view_->setCurrentIndex(model_->index(0, 0));
    return true;
}

SheetKind SheetWindow::ActiveSheetKind() const
{
    return sheet_ >= 0 ? SheetKind::Worksheet : SheetKind::None;
}

int32_t SheetWindow::ActiveRow() const
{
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

std::vector<CellRange> SheetWindow::SelectionAreas() const
{
    std::vector<CellRange> areas;
    for (const QItemSelectionRange& range : view_->selectionModel()->selection()) {
        // Each selected block becomes a 1-based top and left plus its height and width. Example:
        // B2:C4 gives {2, 2, 3, 2}.
        if (range.isValid()) areas.push_back({range.top() + 1, range.left() + 1, range.height(), range.width()});
    }
    return areas;
}

CellRange SheetWindow::UsedRange() const
{
    const WorkbookSheet* sheet = model_->Sheet();
    if (sheet == nullptr) return {};
    int64_t top = -1;
    int64_t bottom = -1;
    int32_t left = INT32_MAX;
    int32_t right = -1;
    // Relies on each row's cells being sorted by column, taking front and back as leftmost and
    // rightmost.
    for (size_t row = 0; row < sheet->rows.size(); ++row) {
        const std::vector<WorkbookCell>& cells = sheet->rows[row];
        if (cells.empty()) continue;
        if (top < 0) top = static_cast<int64_t>(row);
        bottom = static_cast<int64_t>(row);
        left = std::min(left, cells.front().column);
        right = std::max(right, cells.back().column);
    }
    if (top < 0) return {1, 1, 1, 1};  // an empty sheet's used range is A1
    // Example: cells only in 0-based rows 2 and 4, columns 1 to 3, give {3, 2, 3, 3}.
    return {static_cast<int32_t>(top + 1), left + 1, static_cast<int32_t>(bottom - top + 1), right - left + 1};
}

bool SheetWindow::SetCellText(int32_t row, int32_t column, const QString& text)
{
    QString error;
    // Host coordinates are 1-based and the model's are 0-based. With no sheet shown, nothing is
    // written.
    if (sheet_ < 0 || !model_->SetCellText(row - 1, column - 1, text, error)) return false;
    modified_ = true;
    // edits_ only grows, even across saves, so two readings show whether anything was written
    // between them.
    ++edits_;
    UpdateTitle();
    return true;
}

void SheetWindow::SetSavePathChooser(std::function<QString(const QString&)> chooser)
{
    chooser_ = std::move(chooser);
}

bool SheetWindow::SaveChanges()
{
    // Nothing changed, so this counts as saved.
    if (!modified_) return true;
    QString reason;
    WorkbookWriteResult result = WorkbookWriteResult::Failed;
    QString target = path_;
    if (IsCsv(path_)) {
        // CSV holds one sheet, so only the first sheet is written, back to the same file.
        result = WorkbookWriter::WriteCsv(path_, workbook_.sheets.front(), reason);
    } else {
        // Other formats are not written in place. The whole workbook goes to a new .xlsx named by
        // the installed chooser if there is one, otherwise by the save dialog; an empty answer
        // cancels.
        target = chooser_ ? chooser_(SuggestedWorkbookPath()) : AskSavePath(SuggestedWorkbookPath());
        if (target.isEmpty()) return false;
        result = WorkbookWriter::WriteXlsx(target, workbook_, reason);
    }
    if (result != WorkbookWriteResult::Written) {
        UserFeedback::Current().message(
            QStringLiteral("无法保存表格文件“%1”：%2").arg(QFileInfo(target).fileName(), reason), this);
        return false;
    }
    // The new file becomes the window's path, so later saves and reloads use it.
    path_ = target;
    modified_ = false;
    UpdateTitle();
    return true;
}

QString SheetWindow::SuggestedWorkbookPath() const
{
    const QFileInfo info(path_);
    // Same directory, with only the last suffix dropped. Example: "/d/a.b.xls" gives
    // "/d/a.b-模板.xlsx".
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-模板.xlsx");
}

QString SheetWindow::AskSavePath(const QString& suggested)
{
    QFileDialog dialog(this, QStringLiteral("保存为新工作簿"), suggested, QStringLiteral("Excel 工作簿 (*.xlsx)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.setFileMode(QFileDialog::AnyFile);
    // Empty when the dialog is cancelled or no file is chosen.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                   : QString();
}

void SheetWindow::closeEvent(QCloseEvent* event)
{
    if (modified_) {
        const CloseAnswer answer = AskBeforeClosing();
        // A Save that fails or is cancelled keeps the window open; Discard closes without writing.
        if (answer == CloseAnswer::Cancel || (answer == CloseAnswer::Save && !SaveChanges())) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

SheetWindow::CloseAnswer SheetWindow::AskBeforeClosing()
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    QStringLiteral("表格“%1”已改变，是否保存更改？").arg(QFileInfo(path_).fileName()),
                    QMessageBox::NoButton, this);
    QPushButton* save = box.addButton(QStringLiteral("保存(&S)"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("不保存(&N)"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return CloseAnswer::Save;
    // Closing the box any other way, such as with Escape, counts as Cancel.
    return box.clickedButton() == discard ? CloseAnswer::Discard : CloseAnswer::Cancel;
}

void SheetWindow::UpdateTitle()
{
    const QString name = path_.isEmpty() ? QStringLiteral("qdkpro-addin") : QFileInfo(path_).fileName();
    // The trailing " *" marks unsaved changes.
    setWindowTitle(modified_ ? name + QStringLiteral(" *") : name);
}

}  // namespace morvak
