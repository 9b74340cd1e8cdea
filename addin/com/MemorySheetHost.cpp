/*
 * Keeps a worksheet in memory behind the SheetHost interface. It holds a map of non-empty cells
 * keyed by row and column within a set size, plus the version, sheet kind, active row and
 * selection. Any host call listed by SetFailing returns E_FAIL, and cell reads are recorded in
 * reads_. Menu buttons are stored with their captions and faces so that Click can drive a sink as
 * the host would.
 */
#include "addin/com/MemorySheetHost.h"

#include <algorithm>

namespace morvak {

CellValue TextCell(const QString& text)
{
    CellValue value;
    value.kind = CellValue::Kind::Text;
    value.text = text;
    return value;
}

CellValue NumberCell(double number)
{
    CellValue value;
    value.kind = CellValue::Kind::Number;
    value.number = number;
    return value;
}

CellValue DateCell(double days)
{
    // A date is a number flagged as a date, which CellValueToText then formats as a date.
    CellValue value = NumberCell(days);
    value.isDateTime = true;
    return value;
}

CellValue BoolCell(bool boolean)
{
    CellValue value;
    value.kind = CellValue::Kind::Bool;
    value.boolean = boolean;
    return value;
}

CellValue ErrorCell(const QString& text)
{
    CellValue value;
    value.kind = CellValue::Kind::Error;
    value.text = text;
    return value;
}

class MemorySheetHost::Button final : public SheetMenuButton {
public:
    // The sink is not owned, and Disconnect clears it.
    explicit Button(SheetMenuSink* sink) : sink_(sink) {}

    HRESULT QueryInterface(const char* iid, void** out) override
    {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (!SameInterfaceId(iid, ComUnknown::kIid) && !SameInterfaceId(iid, SheetMenuButton::kIid))
            return E_NOINTERFACE;
        AddRef();
        *out = static_cast<SheetMenuButton*>(this);
        return S_OK;
    }
    uint32_t AddRef() override { return ++refs_; }
    uint32_t Release() override
    {
        const uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    void Disconnect() override { sink_ = nullptr; }
    void Click()
    {
        // After Disconnect a click does nothing, so a sink already let go is not called.
        if (sink_ != nullptr) sink_->OnMenuClick();
    }

private:
    ~Button() = default;
    // Starts at 1 for the host's own reference in buttons_, which the host's destructor drops.
    std::atomic<uint32_t> refs_{1};
    SheetMenuSink* sink_;
};

MemorySheetHost::MemorySheetHost() = default;

MemorySheetHost::~MemorySheetHost()
{
    // Drops only the host's reference; a button the add-in still holds lives on until the add-in
    // releases it.
    for (Button* button : buttons_) button->Release();
}

HRESULT MemorySheetHost::QueryInterface(const char* iid, void** out)
{
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!SameInterfaceId(iid, ComUnknown::kIid) && !SameInterfaceId(iid, SheetHost::kIid)) return E_NOINTERFACE;
    AddRef();
    *out = static_cast<SheetHost*>(this);
    return S_OK;
}

uint32_t MemorySheetHost::AddRef()
{
    return ++refs_;
}

uint32_t MemorySheetHost::Release()
{
    const uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
}

bool MemorySheetHost::Fails(Call call) const
{
    return std::find(failing_.begin(), failing_.end(), call) != failing_.end();
}

bool MemorySheetHost::Inside(int32_t row, int32_t column) const
{
    return row >= 1 && row <= rows_ && column >= 1 && column <= columns_;
}

void MemorySheetHost::SetFailing(Call call, bool failing)
{
    // Removing first keeps each call listed at most once.
    failing_.erase(std::remove(failing_.begin(), failing_.end(), call), failing_.end());
    if (failing) failing_.push_back(call);
}

void MemorySheetHost::SetSheetSize(int32_t rows, int32_t columns)
{
    // The sheet is at least 1 by 1, and cells that no longer fit are dropped.
    rows_ = std::max(rows, 1);
    columns_ = std::max(columns, 1);
    std::erase_if(cells_, [this](const auto& entry) { return !Inside(entry.first.first, entry.first.second); });
}

void MemorySheetHost::SetCell(int32_t row, int32_t column, const CellValue& value)
{
    if (!Inside(row, column)) return;
    // An empty value erases the entry, so cells_ holds only real values, which usedRange relies
    // on.
    if (value.kind == CellValue::Kind::Empty)
        cells_.erase({row, column});
    else
        cells_[{row, column}] = value;
}

CellValue MemorySheetHost::Cell(int32_t row, int32_t column) const
{
    const auto found = cells_.find({row, column});
    // An unset cell gives a default CellValue.
    return found == cells_.end() ? CellValue{} : found->second;
}

HRESULT MemorySheetHost::applicationVersion(QString& version)
{
    if (Fails(Call::Version)) return E_FAIL;
    version = version_;
    return S_OK;
}

HRESULT MemorySheetHost::activeSheetKind(SheetKind& kind)
{
    if (Fails(Call::SheetKind)) return E_FAIL;
    kind = kind_;
    return S_OK;
}

HRESULT MemorySheetHost::activeCellRow(int32_t& row)
{
    // Also fails when no active row of 1 or more has been set.
    if (Fails(Call::ActiveCell) || activeRow_ < 1) return E_FAIL;
    row = activeRow_;
    return S_OK;
}

HRESULT MemorySheetHost::selectionAreas(std::vector<CellRange>& areas)
{
    if (Fails(Call::Selection)) return E_FAIL;
    areas = selection_;
    return S_OK;
}

HRESULT MemorySheetHost::rowCount(int32_t& rows)
{
    if (Fails(Call::RowCount)) return E_FAIL;
    rows = rows_;
    return S_OK;
}

HRESULT MemorySheetHost::columnCount(int32_t& columns)
{
    if (Fails(Call::ColumnCount)) return E_FAIL;
    columns = columns_;
    return S_OK;
}

HRESULT MemorySheetHost::cell(int32_t row, int32_t column, CellValue& value)
{
    if (Fails(Call::Cell)) return E_FAIL;
    // A cell outside the size gives E_INVALIDARG and is not recorded.
    if (!Inside(row, column)) return E_INVALIDARG;
    // Only reads that pass both checks are recorded, in call order.
    reads_.emplace_back(row, column);
    value = Cell(row, column);
    return S_OK;
}

HRESULT MemorySheetHost::usedRange(CellRange& range)
{
    if (Fails(Call::UsedRange)) return E_FAIL;
    // Starts at 1 by 1 and grows to the largest row and column holding a value; values at (3, 2)
    // and (1, 5) give 3 rows and 5 columns.
    range = {1, 1, 1, 1};
    for (const auto& entry : cells_) {
        range.rowCount = std::max(range.rowCount, entry.first.first);
        range.columnCount = std::max(range.columnCount, entry.first.second);
    }
    return S_OK;
}

HRESULT MemorySheetHost::setCellText(int32_t row, int32_t column, const QString& text)
{
    if (Fails(Call::SetCell)) return E_FAIL;
    if (!Inside(row, column)) return E_INVALIDARG;
    // Empty text clears the cell instead of storing an empty text.
    SetCell(row, column, text.isEmpty() ? CellValue{} : TextCell(text));
    return S_OK;
}

HRESULT MemorySheetHost::addMenuButton(const QString& menuCaption, const QString& caption, const QImage& face,
                                       SheetMenuSink* sink, SheetMenuButton** button)
{
    if (button == nullptr) return E_POINTER;
    *button = nullptr;
    // A failing call makes no button and leaves the output null.
    if (Fails(Call::MenuButton)) return E_FAIL;
    auto* made = new Button(sink);
    buttons_.push_back(made);
    menu_.push_back({menuCaption, caption, face});
    // Adds one reference for the caller on top of the host's own.
    made->AddRef();
    *button = made;
    return S_OK;
}

void MemorySheetHost::Click(size_t index)
{
    // Buttons are indexed in the order addMenuButton made them, and an index past the end is
    // ignored.
    if (index < buttons_.size()) buttons_[index]->Click();
}

}  // namespace morvak
