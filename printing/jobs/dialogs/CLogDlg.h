#pragma once
// The print log browser "打印日志": a label tree on the left, a date range, a keyword or content
// filter, the rows of the last query in a four-column list, oldest or newest first. A double click
// shows a row's printed data. CLogDlg lays the dialog out and keeps the list; the derived dialog
// fills the tree and runs the commands over its log store.

#include <QDialog>
#include <QString>
#include <string>

#include "printing/jobs/PrintLogArray.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvak {

class CLogDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 14122;
    enum : int {
        kLabelTree = 14121,
        kFromDate = 14114,
        kToDate = 14115,
        kFilterMode = 15233,
        kFilterEdit = 14075,
        kQueryButton = 14116,
        kReprintButton = 14117,
        kClearButton = 14118,
        kAscendingRadio = 14119,
        kDescendingRadio = 14120,
        kLogList = 14113,
    };
    // List columns.
    enum : int { kTimeColumn = 0, kAmountColumn = 1, kKeyColumn = 2, kDataColumn = 3 };

    explicit CLogDlg(QWidget* parent = nullptr);
    ~CLogDlg() override;

    // Fills the filter modes, checks "按时间升序排列" and fills the label tree.
    void OnInitDialog();
    int exec() override;

    virtual void FillLabelTree() = 0;
    void SortAscending();
    void SortDescending();
    virtual void OnQuery() = 0;
    virtual void Reprint() = 0;
    virtual void ClearLog() = 0;
    virtual void OnLabelSelected(QTreeWidgetItem* item) = 0;

    // Lists the last query's rows in the sort order.
    void FillList();
    // The selected rows' printed data, in list order, as a styled JSON array; rows whose data is
    // not JSON are left out. False after "请至少选中一条日志！" when no row is selected.
    bool SelectedEntriesJson(std::string& out);
    // Shows the printed data of a list row.
    void OnListDblClk(int row);

    QTreeWidget* LabelTree() const { return tree_; }
    QTreeWidget* LogList() const { return list_; }
    QDateEdit* FromDate() const { return from_; }
    QDateEdit* ToDate() const { return to_; }
    QComboBox* FilterMode() const { return filterMode_; }
    QLineEdit* FilterEdit() const { return filterEdit_; }

protected:
    PrintLogArray rows_;
    bool newestFirst_ = false;
    QTreeWidget* tree_;
    QDateEdit* from_;
    QDateEdit* to_;
    QComboBox* filterMode_;
    QLineEdit* filterEdit_;
    QRadioButton* ascending_;
    QRadioButton* descending_;
    QTreeWidget* list_;

private:
    QWidget* BuildFilterRow();
    QWidget* BuildCommandRow();
    void BuildList();
    bool initialised_ = false;
};

}  // namespace morvak
