#pragma once
// "LUA格式串调试": runs a format script against a sample record, as printing would, and shows
// what it returns. Edits made here are not handed back.
//
//   CLuaDebugDlg debug(script, recordJson);
//   debug.exec();

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace morvak {

class CLuaDebugDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15386;
    static constexpr int kScriptId = 15389;
    static constexpr int kJsonId = 15390;
    static constexpr int kResultId = 15391;
    static constexpr int kRunId = 15392;

    // The active window becomes the dialog's transient parent.
    CLuaDebugDlg(QString script, QString recordJson);

    // Checks the script and the record, then shows format(record); the dialog stays open. Each
    // refusal is a balloon at its edit; a failing run keeps the last result.
    void OnRun();

    QString script;
    QString recordJson;

private:
    QPlainTextEdit* script_;
    QPlainTextEdit* json_;
    QPlainTextEdit* result_;
};

}  // namespace morvak
