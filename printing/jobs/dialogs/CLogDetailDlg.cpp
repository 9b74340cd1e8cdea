/*
 * Shows one print-log row's data in a read-only text box under two tabs. Render picks the form
 * from the tab bar's current index: the JSON tab shows the stored text as it is, and the text tab
 * shows MemberLines. MemberLines parses the text and writes one line per top-level member, with
 * ValueText turning each value into a short string. Switching tabs re-renders through the
 * currentChanged connection, and the data never changes after construction.
 */
#include "printing/jobs/dialogs/CLogDetailDlg.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <json/value.h>

#include "foundation/JsonParse.h"
#include "ui/ControlId.h"

namespace morvak {

namespace {

// Reals use "%f" with six decimals, so 2.5 shows as "2.500000". Nested arrays and objects are only
// tagged, not expanded, so a member {"a":[1,2]} prints as "a: [array]".
QString ValueText(const Json::Value& value)
{
    switch (value.type()) {
    case Json::nullValue: return QStringLiteral("null");
    case Json::intValue: return QString::number(value.asLargestInt());
    case Json::uintValue: return QString::number(value.asLargestUInt());
    // QString::asprintf formats numbers in the "C" locale.
    case Json::realValue: return QString::asprintf("%f", value.asDouble());
    case Json::stringValue: return QString::fromStdString(value.asString());
    case Json::booleanValue: return value.asBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::arrayValue: return QStringLiteral("[array]");
    case Json::objectValue: return QStringLiteral("[object]");
    }
    return {};
}

}  // namespace

CLogDetailDlg::CLogDetailDlg(std::string data, QWidget* parent)
    : QDialog(parent), data_(std::move(data)), tabs_(WithControlId(new QTabBar, kTabs)),
      edit_(WithControlId(new QPlainTextEdit, kTextEdit))
{
    setWindowTitle(QStringLiteral("打印数据"));
    SetControlId(this, kDialogId);
    tabs_->addTab(QStringLiteral("文本"));
    tabs_->addTab(QStringLiteral("JSON"));
    tabs_->setCurrentIndex(kTextTab);
    edit_->setReadOnly(true);
    auto* close = WithControlId(new QPushButton(QStringLiteral("关闭")), 1);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // This is connected after the tabs are added, so the addTab calls above trigger no Render. The
    // explicit Render at the end fills the first view.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int) { Render(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(edit_, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(520, 400);
    Render();
}

void CLogDetailDlg::Render()
{
    edit_->setPlainText(tabs_->currentIndex() == kJsonTab ? QString::fromStdString(data_) : MemberLines(data_));
}

QString CLogDetailDlg::MemberLines(const std::string& data)
{
    Json::Value root;
    // A parse failure, or a non-object such as "[1,2]", gives an empty string. The text tab then
    // shows nothing, and only the JSON tab shows the data.
    if (!ParseJson(data, root) || !root.isObject()) return {};
    QString text;
    // Member names come in ascending byte order.
    for (const std::string& name : root.getMemberNames()) {
        text += QString::fromStdString(name) + QStringLiteral(": ") + ValueText(root[name]) + QStringLiteral("\r\n");
    }
    return text;
}

}  // namespace morvak
