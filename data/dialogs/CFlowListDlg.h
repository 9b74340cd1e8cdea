#pragma once
// "流水因子列表": the serial-number factors of the local store "Flow.db" (or of the online data
// service), with new, edit, delete and reload. OK picks the marked factor: the opener reads
// flowId, flowName and one sample text after Accepted.
//
//   CFlowListDlg factors(localStore);
//   if (factors.exec() == QDialog::Accepted) UseFactor(factors.flowId, factors.flowName, factors.flowSample);

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "data/FlowNO.h"
#include "data/dialogs/ServiceWindow.h"

namespace morvak {

class MarkedList;

class CFlowListDlg : public QDialog, public ServiceReplyReceiver {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15212;
    static constexpr int kListId = 15227;
    static constexpr int kNewId = 15228;
    static constexpr int kEditId = 15229;
    static constexpr int kDeleteId = 15230;
    static constexpr int kRefreshId = 15231;

    // localStore: non-zero works on "Flow.db", 0 on the online service. The active window becomes
    // the dialog's transient parent.
    explicit CFlowListDlg(int localStore);
    ~CFlowListDlg() override;

    // Lists the factors, then runs the modal loop.
    int exec() override;
    // Takes the chosen row's factor and one sample text of it (nothing is committed) and closes.
    void accept() override;

    // WM_FLOW_LIST_REPLY: the service's factors replace the list; WM_FLOW_CHANGED: RefreshList.
    void OnServiceMessage(uint32_t message, HttpPostData* reply) override;

    // Reads the factors again: from the store (kept as they were when it cannot be opened), or
    // from the service behind the busy dialog.
    void RefreshList();

    // The list's twelve column texts of a factor in row `number` (counted from 1).
    static QStringList RowTexts(int number, const FlowNO& flow);

    int localStore;
    QList<FlowNO> flows;  // the listed factors; each row holds its factor's index
    QString flowId;
    QString flowName;
    QString flowSample;

private:
    void FillList();
    // The marked row; the only row when nothing is marked; otherwise -1 after telling the user.
    int SelectRow();
    void OnNew();
    void OnEdit();
    void OnDblClkList(int row);
    void OnDelete();
    void EditFlow(int index);

    MarkedList* list_;
    UiBridge bridge_;
};

}  // namespace morvak
