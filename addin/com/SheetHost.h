#pragma once
// What the add-in asks of the spreadsheet program that loads it: its version, the active sheet's
// cells and selection, and (for version "11.0") buttons on a menu of the add-in's own. Rows and
// columns count from 1. Every call reports failure as a result; the add-in then ends what it was
// doing without effect.

#include "addin/com/ComUnknown.h"

#include <QImage>
#include <QString>
#include <vector>

namespace morvak {

struct CellValue {
    enum class Kind { Empty, Number, Text, Bool, Error };
    Kind kind = Kind::Empty;
    double number = 0;        // Number
    bool isDateTime = false;  // Number: a date or time (days since the spreadsheet's epoch)
    QString text;             // Text; Error: its display text ("#N/A" …)
    bool boolean = false;     // Bool
};

struct CellRange {
    int32_t firstRow = 0;
    int32_t firstColumn = 0;
    int32_t rowCount = 0;
    int32_t columnCount = 0;
};

enum class SheetKind { None, Worksheet, Other };

// Told when the user clicks a menu button.
class SheetMenuSink {
public:
    virtual void OnMenuClick() = 0;

protected:
    ~SheetMenuSink() = default;
};

class SheetMenuButton : public ComUnknown {
public:
    static constexpr const char* kIid = "{C4680772-A64A-4CC4-85E7-5AD956FDF00B}";
    // The button stops telling its sink about clicks.
    virtual void Disconnect() = 0;
};

class SheetHost : public ComUnknown {
public:
    static constexpr const char* kIid = "{FEB99A63-8B4E-42BB-ACCE-2EBC7BC22C5C}";

    virtual HRESULT applicationVersion(QString& version) = 0;
    virtual HRESULT activeSheetKind(SheetKind& kind) = 0;
    virtual HRESULT activeCellRow(int32_t& row) = 0;
    // The selected cell ranges in the order they were chosen; none when the selection is not cells.
    virtual HRESULT selectionAreas(std::vector<CellRange>& areas) = 0;
    // Rows and columns a sheet of this program can hold.
    virtual HRESULT rowCount(int32_t& rows) = 0;
    virtual HRESULT columnCount(int32_t& columns) = 0;
    virtual HRESULT cell(int32_t row, int32_t column, CellValue& value) = 0;
    virtual HRESULT usedRange(CellRange& range) = 0;
    virtual HRESULT setCellText(int32_t row, int32_t column, const QString& text) = 0;
    // Adds a button with a face picture to the temporary pop-up menu menuCaption, which the host
    // puts in front of the last menu of its active menu bar when it does not exist yet. The
    // button tells sink about clicks until it is disconnected. button gets an added reference.
    virtual HRESULT addMenuButton(const QString& menuCaption, const QString& caption, const QImage& face,
                                  SheetMenuSink* sink, SheetMenuButton** button) = 0;
};

}  // namespace morvak
