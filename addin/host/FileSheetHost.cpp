/*
 * Answers the add-in's questions about the spreadsheet program by forwarding them to a
 * SheetWindow, and keeps its own reference count. The calls that reach the window check window_
 * first, so after Detach they fail with E_FAIL. Cell positions arrive 1-based and are checked
 * against the program's fixed sheet size before they are passed on.
 */
#include "addin/host/FileSheetHost.h"

#include "addin/host/SheetCellValue.h"
#include "addin/host/SheetTableModel.h"
#include "addin/host/SheetWindow.h"

namespace morvak {

namespace {

// What a sheet of the program can hold (rows, columns).
constexpr int32_t kSheetRows = 1048576;
constexpr int32_t kSheetColumns = 16384;

}  // namespace

HRESULT FileSheetHost::QueryInterface(const char* iid, void** out)
{
    // out is cleared before the interface check, so a refused interface leaves null.
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // Only the base interface and SheetHost are answered, and both get the same SheetHost pointer.
    if (!SameInterfaceId(iid, ComUnknown::kIid) && !SameInterfaceId(iid, SheetHost::kIid)) return E_NOINTERFACE;
    // The added reference belongs to the caller, who releases it.
    AddRef();
    *out = static_cast<SheetHost*>(this);
    return S_OK;
}

uint32_t FileSheetHost::Release()
{
    // The count is atomic, and the decremented value is tested once. The object deletes itself at
    // zero, which is why its destructor is private.
    const uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
}

HRESULT FileSheetHost::applicationVersion(QString& version)
{
    version = QString::fromLatin1(kVersion);
    return S_OK;
}

HRESULT FileSheetHost::activeSheetKind(SheetKind& kind)
{
    if (window_ == nullptr) return E_FAIL;
    kind = window_->ActiveSheetKind();
    return S_OK;
}

HRESULT FileSheetHost::activeCellRow(int32_t& row)
{
    row = window_ != nullptr ? window_->ActiveRow() : 0;
    // ActiveRow gives 0 when no cell is current, so both a missing window and no current cell give
    // E_FAIL with row 0.
    return row > 0 ? S_OK : E_FAIL;
}

HRESULT FileSheetHost::selectionAreas(std::vector<CellRange>& areas)
{
    if (window_ == nullptr) return E_FAIL;
    areas = window_->SelectionAreas();
    return S_OK;
}

HRESULT FileSheetHost::rowCount(int32_t& rows)
{
    // The fixed size is written even when the call fails.
    rows = kSheetRows;
    return window_ != nullptr ? S_OK : E_FAIL;
}

HRESULT FileSheetHost::columnCount(int32_t& columns)
{
    columns = kSheetColumns;
    return window_ != nullptr ? S_OK : E_FAIL;
}

HRESULT FileSheetHost::cell(int32_t row, int32_t column, CellValue& value)
{
    // Resetting first means every failure, and every empty cell, returns an empty value.
    value = CellValue();
    if (window_ == nullptr) return E_FAIL;
    if (row < 1 || column < 1 || row > kSheetRows || column > kSheetColumns) return E_INVALIDARG;
    // The model is 0-based: row 1, column 1 is read as 0, 0.
    const WorkbookCell* cell = window_->Model()->CellAt(row - 1, column - 1);
    if (cell != nullptr) value = SheetCellValue(*cell);
    return S_OK;
}

HRESULT FileSheetHost::usedRange(CellRange& range)
{
    if (window_ == nullptr) return E_FAIL;
    range = window_->UsedRange();
    return S_OK;
}

HRESULT FileSheetHost::setCellText(int32_t row, int32_t column, const QString& text)
{
    if (window_ == nullptr) return E_FAIL;
    if (row < 1 || column < 1 || row > kSheetRows || column > kSheetColumns) return E_INVALIDARG;
    return window_->SetCellText(row, column, text) ? S_OK : E_FAIL;
}

HRESULT FileSheetHost::addMenuButton(const QString&, const QString&, const QImage&, SheetMenuSink*,
                                     SheetMenuButton** button)
{
    // The out pointer is nulled so the caller never keeps an unset button.
    if (button != nullptr) *button = nullptr;
    return E_NOTIMPL;
}

}  // namespace morvak
