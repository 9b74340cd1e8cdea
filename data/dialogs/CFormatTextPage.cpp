/*
 * Builds the template page: an editor, two buttons and a help box that explains the {0} and
 * {"Name"} placeholders. Inserting a variable asks CVarEditDlg for a name from the page's
 * variables and types it at the cursor as {"name"}. Listing shows the placeholders that
 * CheckTemplateVariables finds in the current text, one per line.
 */
#include "data/dialogs/CFormatTextPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "data/dialogs/CVarEditDlg.h"
#include "foundation/ValueFormat.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/GroupBoxOf.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

QString FormatHelpText()
{
    return QStringList{QStringLiteral("{0}"),
                       QStringLiteral("指向数据源本身，常用于拼接字符串。如："),
                       QStringLiteral("https://www.example.com/trace?uid={0}"),
                       QString(),
                       QStringLiteral("{\"Name\"}"),
                       QStringLiteral("引用指定数据源的值，Name为数据源名称，可以是非本身数据源。如："),
                       QStringLiteral("条码：{0}"),
                       QStringLiteral("品名：{\"品名\"}"),
                       QStringLiteral("规格：{\"规格\"}")}
        .join(u'\n');
}

}  // namespace

CFormatTextPage::CFormatTextPage(QWidget* parent) : QWidget(parent), edit_(new QPlainTextEdit(this))
{
    SetControlId(this, kPageId);
    SetControlId(edit_, kTemplateId);
    QPushButton* insert = MakeCommandButton(QStringLiteral("插入变量"), kInsertId, this);
    connect(insert, &QPushButton::clicked, this, &CFormatTextPage::OnInsertVariable);
    QPushButton* list = MakeCommandButton(QStringLiteral("变量列表"), kListId, this);
    connect(list, &QPushButton::clicked, this, &CFormatTextPage::OnListVariables);

    auto* help = new QLabel(FormatHelpText(), this);
    help->setTextInteractionFlags(Qt::TextSelectableByMouse);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // The editor spans rows 0 to 2; row 2 stretches, so the two buttons stay at the top.
    layout->addWidget(edit_, 0, 0, 3, 1);
    layout->addWidget(insert, 0, 1);
    layout->addWidget(list, 1, 1);
    layout->addWidget(GroupBoxOf(QStringLiteral("格式说明"), help, this), 3, 0, 1, 2);
    layout->setRowStretch(2, 1);
}

void CFormatTextPage::OnInsertVariable()
{
    CVarEditDlg picker(variables);
    if (picker.exec() != QDialog::Accepted) return;
    // The text goes in at the cursor and replaces any selection; e.g. the name 品名 becomes {"品名"}.
    edit_->insertPlainText(QStringLiteral("{\"") + picker.name + QStringLiteral("\"}"));
}

void CFormatTextPage::OnListVariables()
{
    UserFeedback& feedback = UserFeedback::Current();
    const QString text = edit_->toPlainText();
    // An empty text only gets a balloon at the editor; returning the void call ends the handler
    // there.
    if (text.isEmpty()) return feedback.balloon(edit_, QStringLiteral("格式串不能为空！"));
    QStringList placeholders;
    // When the check fails, the user is told the text has no variables; otherwise the names found
    // are shown one per line.
    if (!CheckTemplateVariables(text, placeholders))
        return feedback.message(QStringLiteral("没有包含变量！"), window());
    feedback.message(placeholders.join(QStringLiteral("\r\n")), window());
}

}  // namespace morvak
