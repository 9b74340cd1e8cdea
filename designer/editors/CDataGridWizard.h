#pragma once
// "动态表格": creates or edits a data grid: the field whose JSON array fills the body, the row-count
// rule, row height, body font, border and the ordered column list, each column edited in
// CGridEditorDlg. The values are rewritten only by a successful OK.
//
//   CDataGridWizard wizard(1, &fields, grid, host);
//   if (wizard.exec() == QDialog::Accepted) grid.SetColumns(std::exchange(wizard.columns, {})); ...

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/DataField.h"
#include "designer/editors/WizardBase.h"
#include "model/design/DGrid.h"
#include "platform/LOGFONTW.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace morvak {

class CountEdit;
class FontGroup;
class MarkedList;

class CDataGridWizard : public WizardBase {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15360;
    static constexpr int kDataSourceId = 13222;
    static constexpr int kPickerId = 14046;
    static constexpr int kFixedRowsId = 15387;
    static constexpr int kMaxRowsId = 15388;
    static constexpr int kRowCountId = 15376;
    static constexpr int kRowCountSpinId = 15377;
    static constexpr int kRowHeightId = 15365;
    static constexpr int kRowHeightSpinId = 15366;
    static constexpr int kFontBoxId = 15382;
    static constexpr int kFontChooseId = 15383;
    static constexpr int kThicknessId = 15315;
    static constexpr int kThicknessSpinId = 15316;
    static constexpr int kColorId = 15314;
    static constexpr int kStyleId = 15321;
    static constexpr int kColumnListId = 15395;
    static constexpr int kAddId = 15389;
    static constexpr int kEditId = 15390;
    static constexpr int kDeleteId = 15391;
    static constexpr int kUpId = 15392;
    static constexpr int kDownId = 15393;

    CDataGridWizard(int localStore, const DataFieldList* dataFields, QWidget* parent);
    // The grid's values and a copy of its columns; its font converted for the dialog.
    CDataGridWizard(int localStore, const DataFieldList* dataFields, const DGrid& grid, QWidget* parent);

    int localStore;
    const DataFieldList* dataFields;  // not owned
    QString dataSource;
    int32_t rowHeight = 500;    // 0.01 mm
    int32_t rowCountType = 0;   // rowsFromData: 0 fixed, 1 at most rowCount
    int32_t rowCount = 5;       // 1 to 1000
    int32_t lineWidth = 20;     // 0.01 mm
    int32_t lineColor = 0;      // COLORREF
    int32_t lineStyle = 0;      // 0 "样式一" solid, 1 "样式二" dashed
    LOGFONTW font;              // after Accepted: a line height
    std::vector<DGridColumn> columns;

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void Build();
    QWidget* BuildColumns();
    void ShowColumn(int row, const DGridColumn& column);
    DGridColumn ColumnAt(int row) const;
    // The marked row, or -1 after telling the user that none is.
    int MarkedRow();
    bool EditColumn(DGridColumn& column);
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnMove(int by);
    void OnPick();
    bool CheckInput();

    std::optional<LOGFONTW> storedFont_;  // the edited grid's
    QLineEdit* dataSource_;
    QRadioButton* fixedRows_;
    QRadioButton* maxRows_;
    CountEdit* rowCount_;
    CFloatEdit* rowHeight_;
    FontGroup* fontGroup_;
    CFloatEdit* thickness_;
    ColorButton* color_;
    QComboBox* style_;
    MarkedList* list_;
};

}  // namespace morvak
