#pragma once
// A SheetHost over a table of typed cells held in memory: the active sheet's kind, its cells, the
// active cell, the selection's areas and the program's version, all set by its owner. Tests drive
// the add-in's commands with it. It counts references like a component object (it starts with one, held by its creator, and
// deletes itself on the last Release) and records the cells it was asked for.
//
//   auto* host = new MemorySheetHost;
//   host->SetCell(1, 1, TextCell("品名"));
//   ... hand it to the add-in object ...
//   host->Release();

#include "addin/com/SheetHost.h"

#include <atomic>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace morvak {

CellValue TextCell(const QString& text);
CellValue NumberCell(double number);
// days since 1899-12-30, the fraction being the time of day
CellValue DateCell(double days);
CellValue BoolCell(bool value);
CellValue ErrorCell(const QString& text);

class MemorySheetHost : public SheetHost {
public:
    // The calls a test can make fail (with E_FAIL).
    enum class Call { Version, SheetKind, ActiveCell, Selection, RowCount, ColumnCount, Cell, UsedRange, SetCell, MenuButton };

    MemorySheetHost();
    MemorySheetHost(const MemorySheetHost&) = delete;
    MemorySheetHost& operator=(const MemorySheetHost&) = delete;

    HRESULT QueryInterface(const char* iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    HRESULT applicationVersion(QString& version) override;
    HRESULT activeSheetKind(SheetKind& kind) override;
    // Fails when there is no active cell.
    HRESULT activeCellRow(int32_t& row) override;
    HRESULT selectionAreas(std::vector<CellRange>& areas) override;
    HRESULT rowCount(int32_t& rows) override;
    HRESULT columnCount(int32_t& columns) override;
    // E_INVALIDARG outside the sheet.
    HRESULT cell(int32_t row, int32_t column, CellValue& value) override;
    // From A1 to the last row and column holding a value; A1 alone on an empty sheet.
    HRESULT usedRange(CellRange& range) override;
    // Empty text empties the cell.
    HRESULT setCellText(int32_t row, int32_t column, const QString& text) override;
    HRESULT addMenuButton(const QString& menuCaption, const QString& caption, const QImage& face,
                          SheetMenuSink* sink, SheetMenuButton** button) override;

    void SetVersion(const QString& version) { version_ = version; }
    void SetSheetKind(SheetKind kind) { kind_ = kind; }
    // 0: no active cell.
    void SetActiveCellRow(int32_t row) { activeRow_ = row; }
    // No areas: the selection is not cells (a shape, a chart).
    void SetSelection(std::vector<CellRange> areas) { selection_ = std::move(areas); }
    void SetSheetSize(int32_t rows, int32_t columns);
    void SetCell(int32_t row, int32_t column, const CellValue& value);
    // Empties every cell.
    void Clear() { cells_.clear(); }
    CellValue Cell(int32_t row, int32_t column) const;
    // The cells that hold a value, by (row, column).
    const std::map<std::pair<int32_t, int32_t>, CellValue>& Cells() const { return cells_; }
    void SetFailing(Call call, bool failing = true);

    // Every (row, column) asked for through cell(), in order.
    const std::vector<std::pair<int32_t, int32_t>>& CellReads() const { return reads_; }
    void ClearCellReads() { reads_.clear(); }

    // The menu buttons added, in order; Click tells a connected button's sink.
    struct MenuEntry {
        QString menu;
        QString caption;
        QImage face;
    };
    const std::vector<MenuEntry>& MenuEntries() const { return menu_; }
    void Click(size_t index);

protected:
    virtual ~MemorySheetHost();

private:
    class Button;
    bool Fails(Call call) const;
    bool Inside(int32_t row, int32_t column) const;

    std::atomic<uint32_t> refs_{1};
    QString version_ = QStringLiteral("16.0");
    SheetKind kind_ = SheetKind::Worksheet;
    int32_t activeRow_ = 0;
    std::vector<CellRange> selection_;
    int32_t rows_ = 1048576;
    int32_t columns_ = 16384;
    std::map<std::pair<int32_t, int32_t>, CellValue> cells_;
    std::vector<std::pair<int32_t, int32_t>> reads_;
    std::vector<Call> failing_;
    std::vector<MenuEntry> menu_;
    std::vector<Button*> buttons_;  // each holds a reference
};

}  // namespace morvak
