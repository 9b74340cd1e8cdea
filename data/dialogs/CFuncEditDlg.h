#pragma once
// "函数编辑": creates or changes one shared Lua function (name, description, the text that
// defines it). The text must load and define a global function of that name before it is stored
// as a FuncFile in the Scripts folder, or at the online data service. Accepted once it is stored;
// online, the opener then reads "data" of the kept reply.
//
//   CFuncEditDlg editor(localStore, FuncFile::Folder());
//   editor.id = func.id; editor.name = func.name; ...   // to change an existing function
//   if (editor.exec() == QDialog::Accepted) Reload();

#include <QDialog>
#include <QString>
#include <json/value.h>
#include <memory>

#include "data/dialogs/ServiceWindow.h"

class QPlainTextEdit;

namespace morvak {

class CFuncNameEdit;
class CLuaDocDlg;

class CFuncEditDlg : public QDialog, public ServiceReplyReceiver {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15388;
    static constexpr int kNameId = 15419;
    static constexpr int kDescId = 15420;
    static constexpr int kDetailId = 15421;
    static constexpr int kExampleId = 15422;
    static constexpr int kManualId = 15267;
    static constexpr int kSaveId = 6;

    // scriptsFolder: where new local functions go (unused online). The active window becomes the
    // dialog's transient parent.
    CFuncEditDlg(int localStore, QString scriptsFolder);
    ~CFuncEditDlg() override;

    // Shows name, desc and detail, then runs the modal loop.
    int exec() override;

    // "确定": checks the entries and stores the function; Accepted once it is stored.
    void OnSave();
    // "生成示例": a function of the entered name returning "Hello" replaces the definition.
    void OnExample();
    // "LUA手册": the manual window, one per editor.
    void OnLuaManual();

    // WM_FUNC_ADD_REPLY and WM_FUNC_UPDATE_REPLY: the reply becomes the kept reply; a success ends
    // the dialog with Accepted (queued).
    void OnServiceMessage(uint32_t message, HttpPostData* reply) override;

    CLuaDocDlg* Manual() const { return manual_.get(); }

    int localStore;
    QString scriptsFolder;
    QString id;  // empty: a new function
    QString name;
    QString desc;
    QString detail;
    Json::Value reply;  // the last add or change reply of the service

private:
    // Whether the name starts with an ASCII letter or "_"; otherwise a balloon says so.
    bool CheckNameStart(const QString& text);
    void SaveLocal();
    void SaveOnline();

    std::unique_ptr<CLuaDocDlg> manual_;
    CFuncNameEdit* name_;
    QPlainTextEdit* desc_;
    QPlainTextEdit* detail_;
    UiBridge bridge_;
};

}  // namespace morvak
