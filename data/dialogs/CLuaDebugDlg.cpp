/*
 * Puts the script, the sample record and the result side by side, each in its own plain-text pane,
 * above a Run button that is the default so Enter runs. Run checks in a fixed order and stops at
 * the first failure with a balloon: script not empty, script syntax, JSON not empty, JSON
 * parseable, JSON an object or null. It then formats the record and writes the output into the
 * read-only pane.
 */
#include "data/dialogs/CLuaDebugDlg.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <json/value.h>

#include "foundation/JsonParse.h"
#include "foundation/ValueFormat.h"
#include "ui/ControlId.h"
#include "ui/GroupBoxOf.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// Every pane keeps long lines unwrapped and carries a control id; only the result pane is
// read-only.
QPlainTextEdit* ScriptEdit(int id, bool readOnly, QWidget* parent)
{
    auto* edit = new QPlainTextEdit(parent);
    SetControlId(edit, id);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setReadOnly(readOnly);
    return edit;
}

}  // namespace

// The arguments are moved into the public members, which then seed the edits; OnRun reads the
// edits and never writes back to these members.
CLuaDebugDlg::CLuaDebugDlg(QString scriptText, QString record)
    : QDialog(QApplication::activeWindow()),
      script(std::move(scriptText)),
      recordJson(std::move(record)),
      script_(ScriptEdit(kScriptId, false, this)),
      json_(ScriptEdit(kJsonId, false, this)),
      result_(ScriptEdit(kResultId, true, this))
{
    setWindowTitle(QStringLiteral("LUA格式串调试"));
    SetControlId(this, kDialogId);
    script_->setPlainText(script);
    json_->setPlainText(recordJson);

    auto* groups = new QHBoxLayout;
    groups->addWidget(GroupBoxOf(QStringLiteral("LUA"), script_, this), 1);
    groups->addWidget(GroupBoxOf(QStringLiteral("JSON"), json_, this), 1);
    groups->addWidget(GroupBoxOf(QStringLiteral("返回值"), result_, this), 1);

    auto* run = new QPushButton(QStringLiteral("运行"), this);
    SetControlId(run, kRunId);
    run->setDefault(true);
    connect(run, &QPushButton::clicked, this, &CLuaDebugDlg::OnRun);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    SetControlId(close, 2);
    // Not auto-default, so Enter keeps going to Run.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups, 1);
    layout->addLayout(buttons);
    resize(900, 480);
}

void CLuaDebugDlg::OnRun()
{
    UserFeedback& feedback = UserFeedback::Current();
    const QString scriptText = script_->toPlainText();
    if (scriptText.isEmpty()) return feedback.balloon(script_, QStringLiteral("LUA不能为空！"));
    if (!CheckFormat(FormatType::LuaScript, scriptText))
        return feedback.balloon(script_, QStringLiteral("LUA语法错误！"));
    const QString jsonText = json_->toPlainText();
    if (jsonText.isEmpty()) return feedback.balloon(json_, QStringLiteral("JSON不能为空！"));
    const QByteArray utf8 = jsonText.toUtf8();
    Json::Value record;
    if (!ParseJson(std::string_view(utf8.constData(), size_t(utf8.size())), record))
        return feedback.balloon(json_, QStringLiteral("JSON格式不正确！"));
    // A null record is let through as well as an object.
    if (!record.isObject() && !record.isNull())
        return feedback.balloon(json_, QStringLiteral("JSON必须为一个对象！"));
    QString out;
    // A failing format leaves the previous result text in place and shows a message box instead of
    // a balloon.
    if (!ApplyFormat(true, true, FormatType::LuaScript, scriptText, QString(), record, out))
        return feedback.message(QStringLiteral("调试出错！"), this);
    result_->setPlainText(out);
}

}  // namespace morvak
