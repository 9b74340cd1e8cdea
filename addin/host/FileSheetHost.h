#pragma once
// The spreadsheet program the add-in sees: version "16.0" (so it gives a ribbon, not a menu)
// over a sheet window. Once the window is gone every call fails.

#include <atomic>

#include "addin/com/SheetHost.h"

namespace morvak {

class SheetWindow;

class FileSheetHost final : public SheetHost {
public:
    static constexpr const char* kVersion = "16.0";

    // Starts with one reference, the caller's.
    explicit FileSheetHost(SheetWindow* window) : window_(window) {}
    void Detach() { window_ = nullptr; }

    HRESULT QueryInterface(const char* iid, void** out) override;
    uint32_t AddRef() override { return ++refs_; }
    uint32_t Release() override;

    HRESULT applicationVersion(QString& version) override;
    HRESULT activeSheetKind(SheetKind& kind) override;
    // Fails when no cell is current.
    HRESULT activeCellRow(int32_t& row) override;
    HRESULT selectionAreas(std::vector<CellRange>& areas) override;
    HRESULT rowCount(int32_t& rows) override;
    HRESULT columnCount(int32_t& columns) override;
    HRESULT cell(int32_t row, int32_t column, CellValue& value) override;
    HRESULT usedRange(CellRange& range) override;
    HRESULT setCellText(int32_t row, int32_t column, const QString& text) override;
    // The ribbon stands in for the menu of version "11.0".
    HRESULT addMenuButton(const QString& menuCaption, const QString& caption, const QImage& face, SheetMenuSink* sink,
                          SheetMenuButton** button) override;

private:
    ~FileSheetHost() = default;

    SheetWindow* window_;
    std::atomic<uint32_t> refs_{1};
};

}  // namespace morvak
