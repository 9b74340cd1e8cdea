#pragma once
// "云端标签列表": the labels this installation keeps in the cloud label store, with open (fetch
// into <data root>/Files/SrvLabels and open as a document), delete and refresh. The list is
// loaded before the dialog shows. Every request runs under the busy dialog; its answer comes
// back as a private message.

#include <QDialog>
#include <json/value.h>
#include <memory>
#include <vector>

#include "app/shell/CBackupInfo.h"
#include "app/shell/CloudFrame.h"
#include "data/dialogs/ServiceWindow.h"

namespace morvak {

class MarkedList;

class CBackupDlg : public QDialog, public ServiceReplyReceiver {
    Q_OBJECT
public:
    static constexpr int kDialogId = 3204;
    static constexpr int kListId = 3201;
    static constexpr int kOpenId = 3030;
    static constexpr int kRefreshId = 3202;
    static constexpr int kDeleteId = 3203;

    explicit CBackupDlg(cloud::CloudFrame& frame, QWidget* parent = nullptr);
    ~CBackupDlg() override;

    // Loads the list, then runs the modal loop.
    int exec() override;

    void OnRefresh();
    void OnOpen();
    void OnDelete();

    // UM_CLOUD_LIST_REPLY and UM_CLOUD_DELETE_REPLY refill the list from the answer's "data";
    // UM_CLOUD_FILE_READY opens the written file and ends the dialog with OK.
    void OnServiceMessage(uint32_t message, HttpPostData* reply) override;

    MarkedList& List() { return *list_; }
    const std::vector<cloud::CBackupInfo>& Labels() const { return labels_; }

private:
    void OnListReply(const HttpPostData& reply, const QString& prefix);
    // Empties the list and lists the entries of data in order; an entry that throws stops the filling.
    void FillList(const Json::Value& data);
    // The chosen label; null after telling the user, or for a row that holds none.
    const cloud::CBackupInfo* ChosenLabel(int& row);

    cloud::CloudFrame& frame_;
    MarkedList* list_;
    std::vector<cloud::CBackupInfo> labels_;  // each row holds its entry's index
    UiBridge bridge_;
};

}  // namespace morvak
