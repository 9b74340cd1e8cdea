/*
 * Dialog that edits a COM section's serial settings. The constructor builds four editable lists,
 * selects items from the stored ComTarget, and adds a note row and a restore-defaults button.
 * accept sends Store the Type, one key for each list whose text exactly names an item, and the
 * Note. Rate and byte size are saved as item text, while parity and stop bits are saved as item
 * indices.
 */
#include "printing/jobs/dialogs/CEditCOMDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ui/ControlId.h"
#include "ui/DialogButtons.h"

namespace morvak {

namespace {

// The item the list's text names, -1 when it names none.
int ChosenItem(const QComboBox* list)
{
    // The lists are editable, so the text can be something the user typed, for example "9601".
    // That text names no item, so the result is -1.
    return list->findText(list->currentText(), Qt::MatchExactly);
}

// The first item beginning with text; -1 when none does.
int ItemStartingWith(const QComboBox* list, const QString& text)
{
    // Stored numbers are matched by prefix: a stored byte size of 8 selects "8". When nothing
    // matches, the -1 leaves the list showing no item.
    return list->findText(text, Qt::MatchStartsWith);
}

}  // namespace

CEditCOMDlg::CEditCOMDlg(const QString& section, QWidget* parent, const PrintTargetSettings& settings)
    : CPortEditor(section, kDialogId, QStringLiteral("配置 %1 属性").arg(section), parent, settings)
{
    rate_ = AddList(QStringLiteral("位/秒(B):"), kRateId,
                    {"1200", "2400", "4800", "9600", "14400", "19200", "38400"});
    byteSize_ = AddList(QStringLiteral("数据位(D):"), kByteSizeId, {"5", "6", "7", "8"});
    parity_ = AddList(QStringLiteral("奇偶校验(P):"), kParityId,
                      {QStringLiteral("无"), QStringLiteral("奇校验"), QStringLiteral("偶校验"), QStringLiteral("标志"),
                       QStringLiteral("空格")});
    stopBits_ = AddList(QStringLiteral("停止位(S):"), kStopBitsId, {"1", "1.5", "2"});

    const ComTarget target = settings_.ReadCom(section);
    rate_->setCurrentIndex(ItemStartingWith(rate_, QString::number(target.rate)));
    byteSize_->setCurrentIndex(ItemStartingWith(byteSize_, QString::number(target.byteSize)));
    // Parity and stop bits are stored as positions in their lists, so they are range-checked. A
    // stored parity of 7 shows no item.
    parity_->setCurrentIndex(target.parity >= 0 && target.parity < parity_->count() ? target.parity : -1);
    stopBits_->setCurrentIndex(target.stopBits >= 0 && target.stopBits < stopBits_->count() ? target.stopBits : -1);
    note_ = AddNoteRow(QStringLiteral("备注(N):"), target.note);

    QPushButton* defaults = MakeCommandButton(QStringLiteral("还原为默认值"), kDefaultsId, this);
    connect(defaults, &QPushButton::clicked, this, &CEditCOMDlg::RestoreDefaults);
    Form()->addRow(QString(), defaults);
    AddButtons();
}

QComboBox* CEditCOMDlg::AddList(const QString& label, int id, const QStringList& items)
{
    // Editable lets the user type a value, and NoInsert stops that text from becoming a new item.
    // ChosenItem can therefore only match the fixed items listed here.
    auto* list = WithControlId(new QComboBox(this), id);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->addItems(items);
    Form()->addRow(label, list);
    return list;
}

void CEditCOMDlg::RestoreDefaults()
{
    // The defaults are 9600 baud, 8 data bits, index 0 for parity ("无") and index 0 for stop bits
    // ("1").
    rate_->setCurrentIndex(rate_->findText(QStringLiteral("9600")));
    byteSize_->setCurrentIndex(byteSize_->findText(QStringLiteral("8")));
    parity_->setCurrentIndex(0);
    stopBits_->setCurrentIndex(0);
}

void CEditCOMDlg::accept()
{
    // Keys whose list names no item are left out of values, so Store is given only what the user
    // picked.
    std::vector<IniValue> values{{"Type", QString::fromLatin1(PrintTargetKind::Com)}};
    if (const int item = ChosenItem(rate_); item >= 0) values.push_back({"Rate", rate_->itemText(item)});
    if (const int item = ChosenItem(byteSize_); item >= 0) values.push_back({"ByteSize", byteSize_->itemText(item)});
    // Parity is saved as its index: "偶校验" saves "2". Stop bits are saved the same way: "1.5" saves
    // "1".
    if (const int item = ChosenItem(parity_); item >= 0) values.push_back({"Parity", QString::number(item)});
    if (const int item = ChosenItem(stopBits_); item >= 0) values.push_back({"StopBits", QString::number(item)});
    values.push_back({"Note", note_->text()});
    Store(values);
}

}  // namespace morvak
