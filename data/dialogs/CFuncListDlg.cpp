/*
 * Lists the function library and runs its commands. Both sources end in funcs. LoadLocalFuncs
 * reads the folder. Online, refresh and delete start tasks whose replies arrive in
 * OnServiceMessage and pass "data" to LoadFuncsFromJson. FillFuncList then rebuilds the rows, each
 * holding its function's index, and SelectFunc maps the marked row back to funcs. Editing runs
 * CFuncEditDlg and reloads after Accepted, while the insert buttons end the dialog with the
 * function text in resultText.
 */
#include "data/dialogs/CFuncListDlg.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <json/value.h>
#include <memory>

#include "data/DataServiceReplies.h"
#include "data/FuncFile.h"
#include "data/dialogs/CFuncEditDlg.h"
#include "data/dialogs/FuncServiceTasks.h"
#include "ui/CLoadingDlg.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/MarkedList.h"
#include "ui/UserFeedback.h"

namespace morvak {

// Only local storage uses the folder, so online it stays empty.
CFuncListDlg::CFuncListDlg(int localStoreFlag)
    : QDialog(QApplication::activeWindow()),
      localStore(localStoreFlag),
      scriptsFolder(localStoreFlag != 0 ? FuncFile::Folder() : QString()),
      list_(new MarkedList(this)),
      text_(new QPlainTextEdit(this)),
      bridge_(this)
{
    setWindowTitle(QStringLiteral("函数库"));
    SetControlId(this, kDialogId);
    SetControlId(list_, kListId);
    SetControlId(text_, kTextId);
    list_->setHeaderLabels({QStringLiteral("函数名称"), QStringLiteral("功能描述")});
    list_->setColumnWidth(0, 180);
    list_->setColumnWidth(1, 250);
    text_->setReadOnly(true);
    connect(list_, &MarkedList::markChanged, this, &CFuncListDlg::OnClickList);

    auto* commands = new QVBoxLayout;
    // One table entry per command button gives its text, id and handler, and the loop below builds
    // and connects each one.
    const struct {
        const char* text;
        int id;
        void (CFuncListDlg::*handler)();
    } buttons[] = {{"刷新", kRefreshId, &CFuncListDlg::OnRefresh},
                   {"添加", kAddId, &CFuncListDlg::OnAdd},
                   {"修改", kEditId, &CFuncListDlg::OnEdit},
                   {"删除", kDeleteId, &CFuncListDlg::OnDelete}};
    for (const auto& b : buttons) {
        QPushButton* button = MakeCommandButton(QString::fromUtf8(b.text), b.id, this);
        connect(button, &QPushButton::clicked, this, b.handler);
        commands->addWidget(button);
    }
    // Refresh becomes the default button, found again by the control name of its id.
    findChild<QPushButton*>(ControlName(kRefreshId))->setDefault(true);
    commands->addStretch(1);
    QPushButton* top = MakeCommandButton(QStringLiteral("插入到格式串顶部"), kInsertTopId, this);
    // "Top" ends with QDialog::Accepted (1) and "bottom" with kAppendBottom (6), so the opener
    // tells them apart by exec's result.
    connect(top, &QPushButton::clicked, this, [this] { OnInsert(QDialog::Accepted); });
    QPushButton* bottom = MakeCommandButton(QStringLiteral("追加到格式串底部"), kAppendBottomId, this);
    connect(bottom, &QPushButton::clicked, this, [this] { OnInsert(kAppendBottom); });
    commands->addWidget(top);
    commands->addWidget(bottom);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 3);
    layout->addWidget(text_, 2);
    layout->addLayout(commands);
    resize(815, 395);  // 542 × 242 dialog units
}

CFuncListDlg::~CFuncListDlg()
{
    bridge_.invalidate();
}

int CFuncListDlg::exec()
{
    // The list is reloaded on every exec, so a dialog that is shown again lists the current
    // functions.
    OnRefresh();
    return QDialog::exec();
}

void CFuncListDlg::OnRefresh()
{
    // Local loading is immediate. Online, the list only changes when WM_FUNC_LIST_REPLY arrives.
    if (localStore != 0) return LoadLocalFuncs();
    const ServiceWindow owner{bridge_, this};
    CLoadingDlg busy([owner](void*) { return LoadFuncsTask(owner); }, nullptr, QStringLiteral("正在加载函数列表..."),
                     this);
    busy.exec();
}

void CFuncListDlg::LoadLocalFuncs()
{
    // funcs is emptied before FuncFile::Load fills it, so the list holds only what this load
    // brings.
    funcs.clear();
    FuncFile::Load(scriptsFolder, funcs);
    FillFuncList();
}

void CFuncListDlg::LoadFuncsFromJson(const Json::Value& data)
{
    funcs = ReadFuncList(data);
    FillFuncList();
}

void CFuncListDlg::FillFuncList()
{
    // The viewer is cleared too, because the marked row whose text it shows goes away with the
    // rows.
    text_->clear();
    list_->clear();
    // Rows store their index into funcs, not the id, so every change to funcs must go through here
    // to keep the rows in step.
    for (int i = 0; i < funcs.size(); ++i) list_->AddRow({funcs[i].name, funcs[i].desc}, i);
}

void CFuncListDlg::OnServiceMessage(uint32_t message, HttpPostData* reply)
{
    if (message != WM_FUNC_LIST_REPLY && message != WM_FUNC_DELETE_REPLY) return;
    const QString failure =
        message == WM_FUNC_LIST_REPLY ? QStringLiteral("获取函数列表失败！") : QStringLiteral("删除函数失败！");
    Json::Value root;
    // A delete reply's "data" is read as the new list as well. If "data" is missing, the list
    // stays as it was.
    if (ReadFuncReply(reply, failure, root, this) && root.isMember("data")) LoadFuncsFromJson(root["data"]);
}

int CFuncListDlg::SelectFunc()
{
    const int index = list_->RowIndex(list_->SelectionMark());
    // The range check catches both a missing mark and an index that no longer fits funcs.
    if (index >= 0 && index < funcs.size()) return index;
    UserFeedback::Current().message(QStringLiteral("请选择一个数据源！"), this);
    return -1;
}

void CFuncListDlg::OnClickList(int row)
{
    const int index = list_->RowIndex(row);
    // An index outside funcs, such as when no row is marked, empties the viewer.
    if (index >= 0 && index < funcs.size())
        text_->setPlainText(funcs[index].detail);
    else
        text_->clear();
}

void CFuncListDlg::OnAdd()
{
    // An empty FuncInfo has an empty id, which makes the editor create a new function.
    EditFunc({});
}

void CFuncListDlg::OnEdit()
{
    const int index = SelectFunc();
    if (index >= 0) EditFunc(funcs[index]);
}

void CFuncListDlg::EditFunc(const FuncInfo& func)
{
    CFuncEditDlg editor(localStore, scriptsFolder);
    editor.id = func.id;
    editor.name = func.name;
    editor.desc = func.desc;
    editor.detail = func.detail;
    // After Accepted, local mode reads the folder again. Online mode uses the "data" of the
    // editor's kept reply, so no separate list request is made.
    if (editor.exec() != QDialog::Accepted) return;
    if (localStore != 0)
        LoadLocalFuncs();
    else if (editor.reply.isObject() && editor.reply.isMember("data"))
        LoadFuncsFromJson(editor.reply["data"]);
}

void CFuncListDlg::OnDelete()
{
    const int index = SelectFunc();
    if (index < 0) return;
    // A copy is taken because the reload below replaces funcs.
    const FuncInfo func = funcs[index];
    if (!UserFeedback::Current().ask(QStringLiteral("您确定删除函数[%1]？").arg(func.name), this)) return;
    if (localStore != 0) {
        const QFileInfo file(func.id);
        // For local functions id is the file path. Checking isSymLink as well means a dangling
        // link is still removed, and a file that is already gone is no error: the list is simply
        // reloaded.
        if ((file.exists() || file.isSymLink()) && !QFile::remove(func.id))
            return UserFeedback::Current().message(QStringLiteral("删除函数文件失败！"), this);
        return LoadLocalFuncs();
    }
    auto block = std::make_shared<FuncPostParams>();
    block->owner = {bridge_, this};
    // A delete sends only the id; the other fields stay empty.
    block->item = std::make_unique<FuncInfo>(FuncInfo{func.id, {}, {}, {}});
    CLoadingDlg busy([block](void*) { return DeleteFuncTask(*block); }, nullptr, QStringLiteral("正在删除函数..."),
                     this);
    busy.exec();
}

void CFuncListDlg::OnInsert(int result)
{
    const int index = SelectFunc();
    if (index < 0) return;
    // resultText is set before done, so the opener can read it after exec returns.
    resultText = funcs[index].detail;
    done(result);
}

}  // namespace morvak
