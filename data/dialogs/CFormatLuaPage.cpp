/*
 * Builds the Lua page: a non-wrapping script editor, four command buttons beside it and a help box
 * below that describes format(data). The buttons act only on the editor's text or open other
 * dialogs. The sample replaces the script, the function library adds its result before or after
 * it, and the debugger runs on the current text with the variables as one record. The manual
 * window is kept in manual_ between clicks.
 */
#include "data/dialogs/CFormatLuaPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "data/dialogs/CFuncListDlg.h"
#include "data/dialogs/CLuaDebugDlg.h"
#include "data/dialogs/CLuaDocDlg.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/GroupBoxOf.h"

namespace morvak {

namespace {

// Placed between the library text and the script so the two are split by one empty line.
const QString kBlankLine = QStringLiteral("\r\n\r\n");

QString LuaHelpText()
{
    return QStringList{QStringLiteral("函数原型："),
                       QStringLiteral("function format(data)"),
                       QString(),
                       QStringLiteral("参数说明："),
                       QStringLiteral("data为Lua中的表类型，包含了单张标签数据的所有属性，可通过属性名获取属性值，如：data[\"品名\"]"),
                       QString(),
                       QStringLiteral("返回值参数："),
                       QStringLiteral("函数应返回一个字符串类型(string)的值，如：return data[\"条码\"]")}
        .join(u'\n');
}

}  // namespace

CFormatLuaPage::CFormatLuaPage(int localStoreFlag, QWidget* parent)
    : QWidget(parent), localStore(localStoreFlag), edit_(new QPlainTextEdit(this))
{
    SetControlId(this, kPageId);
    SetControlId(edit_, kScriptId);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(edit_, 0, 0, 5, 1);
    const struct {
        const char* text;
        int id;
        void (CFormatLuaPage::*handler)();
    } buttons[] = {{"示例代码", kSampleId, &CFormatLuaPage::OnSample},
                   {"LUA手册", kManualId, &CFormatLuaPage::OnManual},
                   {"函数库", kLibraryId, &CFormatLuaPage::OnLibrary},
                   {"调试", kDebugId, &CFormatLuaPage::OnDebug}};
    int row = 0;
    for (const auto& b : buttons) {
        QPushButton* button = MakeCommandButton(QString::fromUtf8(b.text), b.id, this);
        connect(button, &QPushButton::clicked, this, b.handler);
        layout->addWidget(button, row++, 1);
    }
    // The editor spans rows 0 to 4 and row 4 takes the spare height, which keeps the four buttons
    // at the top.
    layout->setRowStretch(4, 1);

    auto* help = new QLabel(LuaHelpText(), this);
    help->setWordWrap(true);
    help->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(GroupBoxOf(QStringLiteral("格式说明"), help, this), 5, 0, 1, 2);
}

// Defined here, where CLuaDocDlg is a complete type, as the unique_ptr member's deleter requires.
CFormatLuaPage::~CFormatLuaPage() = default;

void CFormatLuaPage::OnSample()
{
    edit_->setPlainText(QStringLiteral("function format(data)\r\n    return data[\"Name\"]\r\nend"));
}

void CFormatLuaPage::OnManual()
{
    CLuaDocDlg::Show(manual_);
}

void CFormatLuaPage::OnLibrary()
{
    CFuncListDlg library(localStore);
    // Accepted puts the library text before the script, kAppendBottom puts it after, and any other
    // result leaves the script unchanged.
    const int how = library.exec();
    if (how == QDialog::Accepted)
        edit_->setPlainText(library.resultText + kBlankLine + edit_->toPlainText());
    else if (how == CFuncListDlg::kAppendBottom)
        edit_->setPlainText(edit_->toPlainText() + kBlankLine + library.resultText);
}

void CFormatLuaPage::OnDebug()
{
    // The debugger gets the text exactly as it stands, unchecked, together with the variables'
    // RecordJson; its result is not read here.
    CLuaDebugDlg debugger(edit_->toPlainText(), variables.RecordJson());
    debugger.exec();
}

}  // namespace morvak
