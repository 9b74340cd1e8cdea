#pragma once
// The data-source pane ("数据件"): the data set bound to the active label, and one row per element
// data field of the label whose drop-down picks the data-set field that feeds it. The pane keeps
// no binding of its own: the document hands it the data-set name, the mapping and the field types
// through the frame (ShowFields, as the frame's DocumentHost pane), the rows come from
// CQDKClientData's field bindings, and a choice is written straight into the active document's
// mapping. Main thread only.

#include <QDockWidget>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>

#include "app/shell/DocumentHost.h"
#include "data/FieldTypeMap.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvak {

class CQDKClientDoc;

class CDataSourceWnd : public QDockWidget, public DocumentHost {
    Q_OBJECT
public:
    static constexpr int kPaneId = 152;
    static constexpr int kNameBoxId = 419;
    static constexpr int kChooseId = 1017;
    static constexpr int kToolBarId = 171;
    static constexpr int kGridId = 191;
    static constexpr int kSampleCommand = 139;
    static constexpr int kClearCommand = 140;
    static constexpr int kRowHeight = 23;
    static constexpr int kButtonWidth = 35;

    // Item data of a row: the element id, and the binding kind (1 text … 5 data grid).
    static constexpr int kElementIdRole = Qt::UserRole;
    static constexpr int kKindRole = Qt::UserRole + 1;

    struct Links {
        // The active child frame's label document; null when there is none.
        std::function<CQDKClientDoc*()> activeDocument;
        // How many documents are open.
        std::function<int32_t()> openDocuments;
    };

    explicit CDataSourceWnd(Links links, QWidget* parent = nullptr);

    // Rebuilds the rows from the current field bindings: value = the mapping's entry for the row's
    // field name (empty when none), options = "" then every data-set field.
    void ShowFields(const QString& dataSet, const FieldMapping& mapping, const FieldTypeMap& types) override;

    // 1017: the active document's data-set choice.
    void OnChooseDataSet();
    // 139: the rows as a JSON sample ("示例数据 n") in the read-only text window.
    void OnShowSample();
    // 140: unbinds the active document and shows it.
    void OnClearBinding();
    // "..." is enabled while a document is open.
    void UpdateCommandStates();

    QLineEdit* NameBox() const { return nameBox_; }
    QPushButton* ChooseButton() const { return chooseButton_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QTreeWidget* Grid() const { return grid_; }
    // The drop-down of a row; null past the last row.
    QComboBox* RowBox(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void AdjustLayout();
    void OnRowChosen(QTreeWidgetItem* item, const QString& value);
    void OnRowDoubleClicked(QTreeWidgetItem* item);
    void ShowDescription();

    Links links_;
    QWidget* body_;
    QLineEdit* nameBox_;
    QPushButton* chooseButton_;
    QToolBar* toolBar_;
    QTreeWidget* grid_;
    QLabel* description_;
    std::map<int32_t, QImage> icons_;  // by binding kind
};

}  // namespace morvak
