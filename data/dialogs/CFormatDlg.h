#pragma once
// "格式串编辑": the format of a bound element, one kind per tab: "普通" a template, "LUA" a script
// defining format(data), "GS1" an element list. OK checks the active tab's text and hands back
// its kind and text; the other tabs are discarded.
//
//   CFormatDlg editor(localStore, element.formatType, element.format);
//   editor.AddVariable(fieldName, sample);            // the element's own field first
//   if (editor.exec() == QDialog::Accepted) { type = editor.formatKind; text = editor.formatText; }

#include <QDialog>
#include <QString>

#include "foundation/ValueFormat.h"

class QPlainTextEdit;
class QTabBar;

namespace morvak {

class CFormatGsPage;
class CFormatLuaPage;
class CFormatTextPage;

class CFormatDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15220;
    static constexpr int kTabsId = 15221;
    // Where the pages sit in the tab area.
    static constexpr int kPageLeft = 1;
    static constexpr int kPageTop = 32;

    // The active window becomes the dialog's transient parent. Kinds other than the script and
    // the GS1 list open the text as a template.
    CFormatDlg(int localStore, FormatType formatKind, QString formatText);
    ~CFormatDlg() override;

    // Offers a data field and its sample value to all three pages; a name offered again takes
    // the new value.
    void AddVariable(const QString& name, const QString& sampleValue);

    // Puts formatText into the page of formatKind (the others empty) and runs the modal loop.
    int exec() override;
    // Checks the active tab's text; on success formatKind and formatText take it and the dialog
    // closes. A refusal leaves it open with the text as typed.
    void accept() override;

    // The tab index 0 to 2 of a kind.
    static int TabOf(FormatType kind);
    QTabBar* Tabs() const { return tabs_; }
    CFormatTextPage* TextPage() const { return textPage_; }
    CFormatLuaPage* LuaPage() const { return luaPage_; }
    CFormatGsPage* GsPage() const { return gsPage_; }

    int localStore;
    FormatType formatKind;
    QString formatText;

private:
    void OnInitDialog();
    void ShowPage(int tab);
    // The template or script of edit, checked as kind.
    bool AcceptText(QPlainTextEdit* edit, FormatType kind);
    bool AcceptGs1List();

    QWidget* tabArea_;
    QTabBar* tabs_;
    CFormatTextPage* textPage_;
    CFormatLuaPage* luaPage_;
    CFormatGsPage* gsPage_;
};

}  // namespace morvak
