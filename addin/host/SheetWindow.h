#pragma once
// The window over a spreadsheet file: one read-only table per sheet (tabs below it), whose
// current cell and selected ranges are what the add-in reads. Changes the add-in writes are saved
// into a .csv file itself (in its own encoding) and into a new .xlsx workbook for other files.
// Closing the window with unsaved changes asks whether to save them, drop them or stay open.

#include <QMainWindow>
#include <QModelIndex>
#include <cstdint>
#include <functional>
#include <vector>

#include "addin/com/SheetHost.h"
#include "data/Workbook.h"

class QCloseEvent;
class QTabBar;
class QTableView;

namespace morvak {

class SheetTableModel;

class SheetWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit SheetWindow(QWidget* parent = nullptr);
    ~SheetWindow() override;

    // Reads the file and shows its first sheet. False with "无法读取表格文件：<reason>" in error;
    // the window then keeps what it showed.
    bool Open(const QString& path, QString& error);
    // Reads the file again (changes saved elsewhere appear), staying on the sheet of the same
    // name. A failure is shown and leaves the window as it was.
    bool Reload();
    // Shows sheet index (0-based); false when there is none.
    bool ShowSheet(int index);
    // Writes unsaved changes: a .csv file in place; anything else as a new .xlsx workbook at a
    // path the user picks (the window then shows that file). False when the user declines or the
    // write fails (shown); the changes stay in the window.
    bool SaveChanges();

    // Picks where a new workbook goes, from a suggested path; empty: declined. The default asks
    // with a file dialog, which confirms replacing a file.
    void SetSavePathChooser(std::function<QString(const QString& suggested)> chooser);

    const QString& FilePath() const { return path_; }
    const Workbook& Book() const { return workbook_; }
    int SheetNumber() const { return sheet_; }
    bool IsModified() const { return modified_; }
    // How many cell writes the window has taken so far (saved or not).
    uint64_t EditCount() const { return edits_; }
    QTableView* Table() const { return view_; }
    QTabBar* SheetTabs() const { return tabs_; }
    SheetTableModel* Model() const { return model_; }

    // What the add-in reads and writes (rows and columns from 1).
    SheetKind ActiveSheetKind() const;
    // 0 when no cell is current.
    int32_t ActiveRow() const;
    std::vector<CellRange> SelectionAreas() const;
    CellRange UsedRange() const;
    bool SetCellText(int32_t row, int32_t column, const QString& text);

    // The host the add-in is connected to (one reference held by the window).
    SheetHost* Host() const { return host_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class CloseAnswer { Save, Discard, Cancel };
    CloseAnswer AskBeforeClosing();
    void UpdateTitle();
    QString SuggestedWorkbookPath() const;
    QString AskSavePath(const QString& suggested);

    QString path_;
    Workbook workbook_;
    int sheet_ = -1;
    bool modified_ = false;
    uint64_t edits_ = 0;
    SheetTableModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QTabBar* tabs_ = nullptr;
    SheetHost* host_ = nullptr;
    std::function<QString(const QString&)> chooser_;
};

}  // namespace morvak
