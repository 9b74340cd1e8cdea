/*
 * Holds the GS1 elements as rows of a MarkedList whose per-row index stores the element type: 0
 * marks a fixed value, any other number a data-field name. LoadElements parses stored text into
 * rows. The add, edit, delete and move handlers change rows through CGsEditDlg or the list, and
 * each change that takes place ends with UpdatePreview. GetElementList writes the rows back, in
 * row order, as a JSON array. The preview looks up data-field rows in the page's variables store.
 */
#include "data/dialogs/CFormatGsPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <functional>
#include <json/value.h>
#include <vector>

#include "data/dialogs/CGsEditDlg.h"
#include "foundation/Gs1ElementString.h"
#include "foundation/JsonStyledWriter.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/GroupBoxOf.h"
#include "ui/MarkedList.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// Column positions; the element type itself lives in the row index, not in the kTypeWord text.
enum GsColumn { kCode = 0, kTypeWord = 1, kValue = 2 };

QString TypeWord(int type)
{
    // Any non-zero type reads as a data field, so types 1 and 2 show the same word.
    return type != 0 ? QStringLiteral("数据源") : QStringLiteral("固定值");
}

}  // namespace

CFormatGsPage::CFormatGsPage(QWidget* parent)
    : QWidget(parent),
      list_(WithControlId(new MarkedList(this), kListId)),
      preview_(WithControlId(new QLineEdit(this), kPreviewId))
{
    SetControlId(this, kPageId);
    list_->setHeaderLabels({QStringLiteral("应用标志符"), QStringLiteral("数据类型"), QStringLiteral("数据内容")});
    list_->setColumnWidth(kCode, 100);
    list_->setColumnWidth(kTypeWord, 100);
    list_->setColumnWidth(kValue, 200);
    preview_->setEnabled(false);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // The list spans rows 0 to 5 of column 0 beside the five buttons in rows 0 to 4. Row 5 takes
    // the spare height, and the preview box sits below in row 6 across both columns.
    layout->addWidget(list_, 0, 0, 6, 1);
    const struct {
        const char* text;
        int id;
        // std::function lets the two move buttons carry their step, which a bare member pointer
        // could not do.
        std::function<void()> handler;
    } buttons[] = {{"添加(A)...", kAddId, [this] { OnAdd(); }},
                   {"修改(E)...", kEditId, [this] { OnEdit(); }},
                   {"删除(R)...", kDeleteId, [this] { OnDelete(); }},
                   {"上移(U)...", kUpId, [this] { OnMove(-1); }},
                   {"下移(D)...", kDownId, [this] { OnMove(1); }}};
    int row = 0;
    for (const auto& b : buttons) {
        QPushButton* button = MakeCommandButton(QString::fromUtf8(b.text), b.id, this);
        connect(button, &QPushButton::clicked, this, b.handler);
        layout->addWidget(button, row++, 1);
    }
    layout->setRowStretch(5, 1);
    layout->addWidget(GroupBoxOf(QStringLiteral("预览"), preview_, this), 6, 0, 1, 2);
}

void CFormatGsPage::LoadElements(const QString& text)
{
    list_->clear();
    std::vector<Gs1Element> elements;
    ParseGs1List(text, elements);
    // Each parsed element is appended in order, with its type kept as the row index.
    for (const Gs1Element& element : elements)
        SetRow(-1, element.type, QString::fromStdString(element.code), QString::fromStdString(element.value));
    UpdatePreview();
}

bool CFormatGsPage::GetElementList(QString& text)
{
    // An empty list is refused with a message, so a stored list has at least one element.
    if (list_->RowCount() == 0) {
        UserFeedback::Current().message(QStringLiteral("识别码列表不能为空！"), window());
        return false;
    }
    Json::Value elements(Json::arrayValue);
    for (int row = 0; row < list_->RowCount(); ++row) {
        const QTreeWidgetItem* item = list_->topLevelItem(row);
        Json::Value element(Json::objectValue);
        element["code"] = item->text(kCode).toStdString();
        // type is read from the row index, not from the shown word, so it keeps the exact number
        // that was loaded or chosen.
        element["type"] = list_->RowIndex(row);
        element["value"] = item->text(kValue).toStdString();
        elements.append(element);
    }
    text = QString::fromStdString(JsonStyledWriter::Write(elements));
    return true;
}

void CFormatGsPage::UpdatePreview()
{
    // A fixed row adds its value as typed. A data-field row adds the variable's sample value, or
    // only "(code)" when variables does not know the name. E.g. a fixed row 01 "0690" and a field
    // row 10 whose variable has sample "A1" give "(01)0690(10)A1".
    QString preview;
    for (int row = 0; row < list_->RowCount(); ++row) {
        const QTreeWidgetItem* item = list_->topLevelItem(row);
        preview += u'(' + item->text(kCode) + u')';
        QString value = item->text(kValue);
        if (list_->RowIndex(row) == 0)
            preview += value;
        else if (variables.Value(item->text(kValue), value))
            preview += value;
    }
    preview_->setText(preview);
}

void CFormatGsPage::SetRow(int row, int type, const QString& code, const QString& value)
{
    if (row < 0) {
        list_->AddRow({code, TypeWord(type), value}, type);
        return;
    }
    QTreeWidgetItem* item = list_->topLevelItem(row);
    item->setText(kCode, code);
    item->setText(kTypeWord, TypeWord(type));
    item->setText(kValue, value);
    // The row index is rewritten too, so GetElementList and the preview see the new type.
    list_->SetRowIndex(row, type);
}

int CFormatGsPage::RequireMarkedRow()
{
    const int row = list_->SelectionMark();
    if (row < 0) UserFeedback::Current().message(QStringLiteral("请选择中一条记录！"), window());
    return row;
}

void CFormatGsPage::OnAdd()
{
    // The new element is appended at the end; cancelling the editor changes nothing.
    CGsEditDlg edit(variables);
    if (edit.exec() != QDialog::Accepted) return;
    SetRow(-1, edit.type, edit.code, edit.value);
    UpdatePreview();
}

void CFormatGsPage::OnEdit()
{
    const int row = RequireMarkedRow();
    if (row < 0) return;
    // The editor starts from the marked row's type, code and value, and writes back to that same
    // row only on OK.
    CGsEditDlg edit(variables);
    edit.type = list_->RowIndex(row);
    edit.code = list_->topLevelItem(row)->text(kCode);
    edit.value = list_->topLevelItem(row)->text(kValue);
    if (edit.exec() != QDialog::Accepted) return;
    SetRow(row, edit.type, edit.code, edit.value);
    UpdatePreview();
}

void CFormatGsPage::OnDelete()
{
    const int row = RequireMarkedRow();
    if (row < 0) return;
    const QString question = QStringLiteral("确定要删除标识【") + list_->topLevelItem(row)->text(kCode) +
                             QStringLiteral("】吗？");
    if (!UserFeedback::Current().ask(question, window())) return;
    // The row is removed only after the user confirms.
    list_->RemoveRow(row);
    UpdatePreview();
}

void CFormatGsPage::OnMove(int step)
{
    const int row = list_->SelectionMark();
    // With no mark, nothing happens and no message is shown; when SwapRows returns false, nothing
    // else happens either.
    if (row < 0 || !list_->SwapRows(row, row + step)) return;
    // The mark follows the moved row, so repeated clicks keep moving it: row 2 moved down becomes
    // row 3, and the next click moves row 3.
    list_->SetSelectionMark(row + step);
    list_->setFocus();
    UpdatePreview();
}

}  // namespace morvak
