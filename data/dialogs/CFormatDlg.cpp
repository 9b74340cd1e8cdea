/*
 * Hosts three format pages under one tab bar: a template page, a Lua script page and a GS1
 * element-list page, all of the same fixed size and stacked in one area. The tab bar's
 * currentChanged drives ShowPage, which leaves only the matching page visible. exec loads
 * formatText into the page that formatKind selects before the modal loop starts. accept reads back
 * only the page of the current tab, so the kind handed back follows the tab the user ends on.
 * AddVariable gives the same variable to the store of each of the three pages.
 */
#include "data/dialogs/CFormatDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include "data/dialogs/CFormatGsPage.h"
#include "data/dialogs/CFormatLuaPage.h"
#include "data/dialogs/CFormatTextPage.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// Size of each page; the tab area adds kPageLeft and kPageTop to it, plus one pixel each way.
constexpr int kPageWidth = 600;
constexpr int kPageHeight = 380;

// Tab indices in the order the constructor adds the tabs; TabOf and accept rely on them.
enum Tab { kTemplateTab = 0, kScriptTab = 1, kGs1Tab = 2 };

}  // namespace

CFormatDlg::CFormatDlg(int localStoreFlag, FormatType kind, QString text)
    : QDialog(QApplication::activeWindow()),
      localStore(localStoreFlag),
      formatKind(kind),
      formatText(std::move(text)),
      tabArea_(new QWidget(this)),
      tabs_(WithControlId(new QTabBar(tabArea_), kTabsId)),
      textPage_(new CFormatTextPage(tabArea_)),
      luaPage_(new CFormatLuaPage(localStoreFlag, tabArea_)),
      gsPage_(new CFormatGsPage(tabArea_))
{
    setWindowTitle(QStringLiteral("格式串编辑"));
    SetControlId(this, kDialogId);
    tabs_->addTab(QStringLiteral("普通"));
    tabs_->addTab(QStringLiteral("LUA"));
    tabs_->addTab(QStringLiteral("GS1"));
    tabs_->setExpanding(false);
    // The fixed size is 1 + 600 + 1 = 602 wide and 32 + 380 + 1 = 413 high. The tab bar takes the
    // top 30 pixels, which leaves a two-pixel gap above the pages.
    tabArea_->setFixedSize(kPageLeft + kPageWidth + 1, kPageTop + kPageHeight + 1);
    tabs_->setGeometry(0, 0, tabArea_->width(), kPageTop - 2);
    for (QWidget* page : {static_cast<QWidget*>(textPage_), static_cast<QWidget*>(luaPage_),
                          static_cast<QWidget*>(gsPage_)})
        page->setGeometry(kPageLeft, kPageTop, kPageWidth, kPageHeight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabArea_);
    layout->addWidget(MakeOkCancelButtons(this));
    // SetFixedSize holds the dialog at the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(tabs_, &QTabBar::currentChanged, this, &CFormatDlg::ShowPage);
}

int CFormatDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

CFormatDlg::~CFormatDlg() = default;

int CFormatDlg::TabOf(FormatType kind)
{
    switch (kind) {
    case FormatType::LuaScript:
        return kScriptTab;
    case FormatType::Gs1List:
        return kGs1Tab;
    default:
        return kTemplateTab;
    }
}

void CFormatDlg::OnInitDialog()
{
    // All three pages are emptied first, so text from an earlier exec does not stay in the pages
    // that are not chosen.
    textPage_->Edit()->clear();
    luaPage_->Edit()->clear();
    gsPage_->LoadElements(QString());
    const int tab = TabOf(formatKind);
    if (tab == kScriptTab)
        luaPage_->Edit()->setPlainText(formatText);
    else if (tab == kGs1Tab)
        gsPage_->LoadElements(formatText);
    else
        textPage_->Edit()->setPlainText(formatText);
    tabs_->setCurrentIndex(tab);
    // ShowPage is called directly because setCurrentIndex emits no currentChanged when the index
    // is already current, e.g. tab 0 on a freshly filled bar.
    ShowPage(tab);
}

void CFormatDlg::ShowPage(int tab)
{
    textPage_->setVisible(tab == kTemplateTab);
    luaPage_->setVisible(tab == kScriptTab);
    gsPage_->setVisible(tab == kGs1Tab);
}

void CFormatDlg::AddVariable(const QString& name, const QString& sampleValue)
{
    textPage_->variables.Set(name, sampleValue);
    luaPage_->variables.Set(name, sampleValue);
    gsPage_->variables.Set(name, sampleValue);
}

void CFormatDlg::accept()
{
    bool accepted = false;
    switch (tabs_->currentIndex()) {
    case kScriptTab:
        accepted = AcceptText(luaPage_->Edit(), FormatType::LuaScript);
        break;
    case kGs1Tab:
        accepted = AcceptGs1List();
        break;
    default:
        accepted = AcceptText(textPage_->Edit(), FormatType::Template);
        break;
    }
    // A false result has already been shown to the user by the helper, so the dialog simply stays
    // open.
    if (accepted) QDialog::accept();
}

bool CFormatDlg::AcceptText(QPlainTextEdit* edit, FormatType kind)
{
    const QString text = edit->toPlainText();
    // An empty text is refused before CheckFormat is asked.
    if (text.isEmpty()) {
        UserFeedback::Current().balloon(edit, QStringLiteral("格式串不能为空！"));
        return false;
    }
    if (!CheckFormat(kind, text)) {
        UserFeedback::Current().balloon(edit, QStringLiteral("格式串格式不正确！"));
        return false;
    }
    formatText = text;
    // The tab's kind replaces the opening kind, so a template converted on the LUA tab comes back
    // as LuaScript.
    formatKind = kind;
    return true;
}

bool CFormatDlg::AcceptGs1List()
{
    QString text;
    // GetElementList shows its own message when there are no rows; formatText changes only on
    // success.
    if (!gsPage_->GetElementList(text)) return false;
    formatText = text;
    formatKind = FormatType::Gs1List;
    return true;
}

}  // namespace morvak
