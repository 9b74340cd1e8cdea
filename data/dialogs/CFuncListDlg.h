#pragma once
// "函数库": the shared Lua functions, from the Scripts folder's FuncFiles (or the online data
// service), with add, change, delete and reload. The two insert commands end the dialog with the
// chosen function's text in resultText: 1 for "插入到格式串顶部", kAppendBottom for
// "追加到格式串底部"; closing the window gives Rejected.
//
//   CFuncListDlg library(localStore);
//   const int how = library.exec();
//   if (how == QDialog::Accepted) script.prepend(library.resultText);
//   else if (how == CFuncListDlg::kAppendBottom) script.append(library.resultText);

#include <QDialog>
#include <QString>

#include "data/FuncInfo.h"
#include "data/dialogs/ServiceWindow.h"

class QPlainTextEdit;

namespace Json {
class Value;
}

namespace morvak {

class MarkedList;

class CFuncListDlg : public QDialog, public ServiceReplyReceiver {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15387;
    static constexpr int kListId = 15412;
    static constexpr int kRefreshId = 15413;
    static constexpr int kAddId = 15414;
    static constexpr int kEditId = 15415;
    static constexpr int kDeleteId = 15416;
    static constexpr int kInsertTopId = 15417;
    static constexpr int kTextId = 15418;
    static constexpr int kAppendBottomId = 15419;
    static constexpr int kAppendBottom = 6;  // the exec() result of "追加到格式串底部"

    // localStore: non-zero works on the Scripts folder, 0 on the online service. The active
    // window becomes the dialog's transient parent.
    explicit CFuncListDlg(int localStore);
    ~CFuncListDlg() override;

    // Lists the functions, then runs the modal loop.
    int exec() override;

    // WM_FUNC_LIST_REPLY and WM_FUNC_DELETE_REPLY: on success the reply's "data" replaces the list.
    void OnServiceMessage(uint32_t message, HttpPostData* reply) override;

    // "刷新": the Scripts folder's functions, or the service's behind the busy dialog.
    void OnRefresh();

    int localStore;
    QString scriptsFolder;  // empty online
    FuncInfoList funcs;     // the listed functions; each row holds its function's index
    QString resultText;

private:
    void LoadLocalFuncs();
    void LoadFuncsFromJson(const Json::Value& data);
    void FillFuncList();
    // The marked row's function index; -1 after telling the user when no row is marked.
    int SelectFunc();
    void OnClickList(int row);
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnInsert(int result);
    // Runs the editor over func; on Accepted the list is read again.
    void EditFunc(const FuncInfo& func);

    MarkedList* list_;
    QPlainTextEdit* text_;
    UiBridge bridge_;
};

}  // namespace morvak
