#pragma once
// The "LUA" page of the format editor: a script defining function format(data), with the sample
// script, the Lua manual, the shared function library and the debugger.

#include <QString>
#include <QWidget>
#include <memory>

#include "data/FormatVariableStore.h"

class QPlainTextEdit;

namespace morvak {

class CLuaDocDlg;

class CFormatLuaPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageId = 15231;
    static constexpr int kScriptId = 15234;
    static constexpr int kSampleId = 15235;
    static constexpr int kManualId = 15236;
    static constexpr int kLibraryId = 15237;
    static constexpr int kDebugId = 15238;

    explicit CFormatLuaPage(int localStore, QWidget* parent = nullptr);
    ~CFormatLuaPage() override;

    QPlainTextEdit* Edit() const { return edit_; }
    // The manual window once "LUA手册" has opened it; null before.
    CLuaDocDlg* Manual() const { return manual_.get(); }

    // "示例代码": the script becomes the three-line sample.
    void OnSample();
    // "LUA手册": the page's one manual window, created on first use.
    void OnManual();
    // "函数库": the chosen function goes before or after the script.
    void OnLibrary();
    // "调试": the debugger on the script and a record of the variables.
    void OnDebug();

    int localStore;
    FormatVariableStore variables;

private:
    QPlainTextEdit* edit_;
    std::unique_ptr<CLuaDocDlg> manual_;
};

}  // namespace morvak
