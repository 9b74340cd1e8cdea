#pragma once
// "数据源列表": the data-field picker. Shows the data fields in named groups, one tab each: the
// label's own fields first as "默认", then one group per data-field file (local store) or the
// groups of the online data service; the user picks one field by name.
//
//   CDataItemDlg picker(1, &canvasFields, nameEdit->text(), this);
//   if (picker.exec() == QDialog::Accepted) nameEdit->setText(picker.fieldName);

#include <QDialog>
#include <QString>

#include "data/DataFieldGroup.h"
#include "data/dialogs/ServiceWindow.h"

class QLineEdit;
class QTabBar;

namespace morvak {

class MarkedList;

class CDataItemDlg : public QDialog, public ServiceReplyReceiver {
    Q_OBJECT
public:
    static constexpr int kDialogId = 14041;
    static constexpr int kTabId = 1000;
    static constexpr int kListId = 1001;
    static constexpr int kSearchEditId = 1002;
    static constexpr int kSearchId = 1003;

    // localStore: non-zero reads the data-field files, 0 asks the online service. dataFields (not
    // owned, may be null) must outlive the dialog. Nothing is loaded before exec().
    CDataItemDlg(int localStore, const DataFieldList* dataFields, const QString& fieldName, QWidget* parent = nullptr);
    ~CDataItemDlg() override;

    // Loads the groups, shows the first one, then runs the modal loop.
    int exec() override;
    // Closes with the marked row's name in fieldName; without a marked row it tells the user and stays.
    void accept() override;

    // WM_DATA_FIELD_REPLY: the online service's groups, read on the GUI thread.
    void OnServiceMessage(uint32_t message, HttpPostData* reply) override;

    int localStore;
    const DataFieldList* dataFields;
    QString fieldName;        // in: the caller's name (not preselected); out: the chosen one
    DataFieldGroupList groups;

private:
    void OnInitDialog();
    void LoadLocal();
    void LoadOnline();
    // Empties the tabs, the rows and the groups, then adds the label's fields as "默认".
    void ResetGroups();
    // One tab per group and the first group shown; a single empty "默认" tab without groups.
    void BuildTabs();
    // The group's fields sorted by name, only those whose name or caption holds filter.
    void ShowGroup(int index, const QString& filter);

    QTabBar* tabs_;
    MarkedList* list_;
    QLineEdit* search_;
    UiBridge bridge_;
};

}  // namespace morvak
