/*
 * Builds the function editor's form and stores what it holds. exec copies the public name, desc
 * and detail into the controls, and OnSave checks the entries and copies them back. For local
 * storage, SaveLocal writes a file and accepts at once. Online, SaveOnline starts a task behind
 * the busy dialog, and the accept comes later through OnServiceMessage. bridge_ goes with each
 * task as its owner and is invalidated when the dialog is destroyed.
 */
#include "data/dialogs/CFuncEditDlg.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/FuncFile.h"
#include "data/dialogs/CFuncNameEdit.h"
#include "data/dialogs/CLuaDocDlg.h"
#include "data/dialogs/FuncServiceTasks.h"
#include "foundation/Guid.h"
#include "foundation/LuaFormat.h"
#include "ui/CLoadingDlg.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

QPlainTextEdit* PlainTextEdit(int id, QWidget* parent)
{
    auto* edit = new QPlainTextEdit(parent);
    SetControlId(edit, id);
    // Tab moves focus instead of inserting a tab character, so the form can still be walked with
    // the keyboard.
    edit->setTabChangesFocus(true);
    return edit;
}

}  // namespace

// bridge_ is built from this dialog and handed to every online task as its owner.
CFuncEditDlg::CFuncEditDlg(int localStoreFlag, QString folder)
    : QDialog(QApplication::activeWindow()),
      localStore(localStoreFlag),
      scriptsFolder(std::move(folder)),
      name_(new CFuncNameEdit(this)),
      desc_(PlainTextEdit(kDescId, this)),
      detail_(PlainTextEdit(kDetailId, this)),
      bridge_(this)
{
    setWindowTitle(QStringLiteral("函数编辑"));
    SetControlId(this, kDialogId);
    SetControlId(name_, kNameId);

    QPushButton* example = MakeCommandButton(QStringLiteral("生成示例"), kExampleId, this);
    connect(example, &QPushButton::clicked, this, &CFuncEditDlg::OnExample);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(name_, 1);
    nameRow->addWidget(example);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("函数名称："), nameRow);
    form->addRow(QStringLiteral("函数说明："), desc_);
    form->addRow(QStringLiteral("函数定义："), detail_);

    QPushButton* manual = MakeCommandButton(QStringLiteral("LUA手册"), kManualId, this);
    connect(manual, &QPushButton::clicked, this, &CFuncEditDlg::OnLuaManual);
    QPushButton* save = MakeCommandButton(QStringLiteral("确定"), kSaveId, this);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &CFuncEditDlg::OnSave);
    QPushButton* cancel = MakeCommandButton(QStringLiteral("取消"), 2, this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(manual);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
    resize(490, 360);  // 325 × 223 dialog units
}

CFuncEditDlg::~CFuncEditDlg()
{
    bridge_.invalidate();
}

int CFuncEditDlg::exec()
{
    // The fields are copied here, not in the constructor, so values the opener sets after
    // construction are the ones shown.
    name_->setText(name);
    desc_->setPlainText(desc);
    detail_->setPlainText(detail);
    return QDialog::exec();
}

bool CFuncEditDlg::CheckNameStart(const QString& text)
{
    // An empty text gives 0, which fails every range below. For example "9abc" is refused and "_x"
    // passes.
    const char16_t first = text.isEmpty() ? 0 : text.front().unicode();
    if ((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z') || first == u'_') return true;
    UserFeedback::Current().balloon(name_, QStringLiteral("函数名称必须以英文字符或“_”开始"));
    return false;
}

void CFuncEditDlg::OnExample()
{
    const QString text = name_->text();
    // The empty case is checked first so the user gets the more specific message.
    if (text.isEmpty()) return UserFeedback::Current().balloon(name_, QStringLiteral("函数名称不能为空！"));
    if (!CheckNameStart(text)) return;
    // A name of foo gives "function foo()", a line returning "Hello", and "end", joined by CR LF.
    // The old definition is replaced without asking.
    detail_->setPlainText(QStringLiteral("function %1()\r\n  return \"Hello\"\r\nend").arg(text));
}

void CFuncEditDlg::OnLuaManual()
{
    CLuaDocDlg::Show(manual_);
}

void CFuncEditDlg::OnSave()
{
    UserFeedback& feedback = UserFeedback::Current();
    if (name_->text().isEmpty()) return feedback.balloon(name_, QStringLiteral("函数名称不能为空！"));
    if (detail_->toPlainText().isEmpty()) return feedback.balloon(detail_, QStringLiteral("函数定义不能为空！"));
    // name is stored before CheckNameStart, so after a refusal the field already holds the refused
    // text.
    name = name_->text();
    if (!CheckNameStart(name)) return;
    detail = detail_->toPlainText();
    QString message;
    // CheckScriptFunction fills message with its reason, which is shown as a balloon on the
    // definition.
    if (!CheckScriptFunction(detail, name, message)) return feedback.balloon(detail_, message);
    desc = desc_->toPlainText();
    if (localStore != 0)
        SaveLocal();
    else
        SaveOnline();
}

void CFuncEditDlg::SaveLocal()
{
    UserFeedback& feedback = UserFeedback::Current();
    // For local functions id is the file path. An empty id means a new function, stored as
    // scriptsFolder/<guid>.json.
    QString path = id;
    if (path.isEmpty()) {
        if (!FuncFile::EnsureFolder(scriptsFolder))
            return feedback.message(QStringLiteral("保存失败：创建函数库目录失败！"), this);
        QString guid;
        if (!NewGuidString(guid)) return feedback.message(QStringLiteral("保存失败：生成函数ID失败！"), this);
        path = scriptsFolder + QLatin1Char('/') + guid + QStringLiteral(".json");
    }
    // The record's id is the path itself, so the list gives that path back as id for later edits
    // and deletes.
    if (!FuncFile::Write(path, {path, name, desc, detail}))
        return feedback.message(QStringLiteral("保存失败：写入函数定义文件出错。"), this);
    // Each failure above returns before this point, leaving the dialog open.
    QDialog::accept();
}

void CFuncEditDlg::SaveOnline()
{
    // The task lambda holds its own copy of the shared pointer, so the params live as long as the
    // task does.
    auto block = std::make_shared<FuncPostParams>();
    block->owner = {bridge_, this};
    block->item = std::make_unique<FuncInfo>(FuncInfo{id, name, desc, detail});
    // A non-empty id selects the update task and its busy text; an empty id selects add.
    const bool update = !id.isEmpty();
    CLoadingDlg busy([block, update](void*) { return update ? UpdateFuncTask(*block) : AddFuncTask(*block); },
                     nullptr, update ? QStringLiteral("正在修改函数...") : QStringLiteral("正在添加函数..."), this);
    // Nothing is accepted here; that waits for the reply in OnServiceMessage.
    busy.exec();
}

void CFuncEditDlg::OnServiceMessage(uint32_t message, HttpPostData* replyRecord)
{
    if (message != WM_FUNC_ADD_REPLY && message != WM_FUNC_UPDATE_REPLY) return;
    const QString failure =
        message == WM_FUNC_ADD_REPLY ? QStringLiteral("添加函数失败！") : QStringLiteral("修改函数失败！");
    // ReadFuncReply gets the failure text and the reply member to fill. The accept is queued, so
    // the modal loop ends from the event loop and not from inside this handler.
    if (ReadFuncReply(replyRecord, failure, reply, this))
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
}

}  // namespace morvak
