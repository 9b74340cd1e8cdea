/*
 * Lists the directly driven ports in a MarkedList: fixed LPT1–3 and COM1–4 rows first, then the
 * added sections found by their name prefix. The row matching the current target is marked. The
 * add, delete and configure buttons run wizards or editors against settings_, and the list is
 * refilled after a dialog is accepted or a delete succeeds. SetDefaultPort takes the marked row's
 * name and kind columns and stores them through StoreCurrentTarget. Rows are only appended, so the
 * row index from SelectionMark is also the topLevelItem index.
 */
#include "printing/jobs/dialogs/CPrintSettingPort.h"

#include <QHBoxLayout>
#include <memory>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "printing/jobs/PrintTargetSettings.h"
#include "printing/jobs/dialogs/CEditCOMDlg.h"
#include "printing/jobs/dialogs/CEditLPTDlg.h"
#include "printing/jobs/dialogs/CEditNarvoDlg.h"
#include "printing/jobs/dialogs/CEditTCPDlg.h"
#include "printing/jobs/dialogs/CEditUSBDlg.h"
#include "printing/jobs/dialogs/CNewPortWizard.h"
#include "printing/jobs/dialogs/CSearchPrinter.h"
#include "printing/jobs/dialogs/CUSBWizard.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/MarkedList.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// These indices follow the order of the header labels set in the constructor.
enum PortColumn { kPortName = 0, kPortKind = 1, kPortState = 2, kPortNote = 3 };

// After the chooser closes, the chosen text is compared with these strings to pick the dialog, so
// they must stay distinct.
const QString kUsbChoice = QStringLiteral("USB 端口");
const QString kTcpChoice = QStringLiteral("TCP/IP 端口");
const QString kNarvoChoice = QStringLiteral("NarvoRFID打印端口");

// A section added by the user: its name begins with the kind of a USB, NETWORK or NARVO target.
bool IsAddedTarget(const QString& name, Qt::CaseSensitivity match)
{
    // Fill matches ignoring case, while OnDelete matches exactly. A section whose prefix differs
    // from a kind only in letter case is therefore listed but refused when the user tries to
    // delete it.
    for (const char* kind : {PrintTargetKind::Usb, PrintTargetKind::Network, PrintTargetKind::Narvo})
        if (name.startsWith(QLatin1String(kind), match)) return true;
    return false;
}

}  // namespace

CPrintSettingPort::CPrintSettingPort(const PrintTargetSettings& settings, const QString& currentTarget, bool restricted,
                                     QWidget* parent)
    : CPrintSettingPage(settings, parent), currentTarget_(currentTarget), restricted_(restricted), list_(new MarkedList(this))
{
    SetControlId(list_, kListId);
    list_->setHeaderLabels(
        {QStringLiteral("端口"), QStringLiteral("类型"), QStringLiteral("状态"), QStringLiteral("备注")});
    // Only the first three columns get fixed widths; the note column takes what is left.
    list_->setColumnWidth(0, 180);
    list_->setColumnWidth(1, 80);
    list_->setColumnWidth(2, 60);
    auto* buttons = new QHBoxLayout;
    // A table of button text, control id and slot; the loop below creates each button and connects
    // it to its own handler.
    const struct {
        const char* text;
        int id;
        void (CPrintSettingPort::*handler)();
    } commands[] = {{"添加端口", kAddId, &CPrintSettingPort::OnAdd},
                    {"删除端口", kDeleteId, &CPrintSettingPort::OnDelete},
                    {"配置端口", kConfigureId, &CPrintSettingPort::OnConfigure}};
    for (const auto& command : commands) {
        // The command texts are UTF-8 literals, so they are converted with fromUtf8.
        QPushButton* button = MakeCommandButton(QString::fromUtf8(command.text), command.id, this);
        connect(button, &QPushButton::clicked, this, command.handler);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    Fill();
}

void CPrintSettingPort::Fill()
{
    // Clearing first keeps a refill from duplicating rows.
    list_->clear();
    for (int n = 1; n <= 3; ++n) {
        const QString name = QStringLiteral("LPT%1").arg(n);
        // The fixed ports are listed whether or not a section exists for them; only their note
        // comes from the settings.
        AddTarget(name, QString::fromLatin1(PrintTargetKind::Lpt), settings_.ReadLpt(name).note, Qt::CaseSensitive);
    }
    for (int n = 1; n <= 4; ++n) {
        const QString name = QStringLiteral("COM%1").arg(n);
        AddTarget(name, QString::fromLatin1(PrintTargetKind::Com), settings_.ReadCom(name).note, Qt::CaseSensitive);
    }
    // Added sections appear in SectionNames order, and every other section is skipped. Their kind
    // column comes from TargetType, not from the name prefix.
    for (const QString& name : settings_.SectionNames()) {
        if (!IsAddedTarget(name, Qt::CaseInsensitive)) continue;
        QString note;
        settings_.Ini().ReadString(name, QStringLiteral("Note"), note);
        AddTarget(name, settings_.TargetType(name), note, Qt::CaseInsensitive);
    }
}

void CPrintSettingPort::AddTarget(const QString& name, const QString& kind, const QString& note,
                                  Qt::CaseSensitivity match)
{
    // Fixed ports compare exactly and added ones ignore case. For example, a current target of
    // "lpt1" does not mark the LPT1 row, but "usb…" in any case marks a matching added row.
    const bool current = name.compare(currentTarget_, match) == 0;
    // The state column reads "启用" only for the current target; every other row reads "禁用".
    const int row = list_->AddRow({name, kind, current ? QStringLiteral("启用") : QStringLiteral("禁用"), note},
                                  list_->RowCount());
    if (current) list_->SetSelectionMark(row);
}

bool CPrintSettingPort::SetDefaultPort(QString& target)
{
    // SelectionMark is negative when no row is marked.
    const int row = list_->SelectionMark();
    if (row < 0) {
        UserFeedback::Current().message(QStringLiteral("请选中一个端口！"), window());
        return false;
    }
    const QTreeWidgetItem* item = list_->topLevelItem(row);
    // StoreCurrentTarget has already told the user about a failure, so this just returns false
    // with target unchanged.
    if (!StoreCurrentTarget(item->text(kPortName), item->text(kPortKind))) return false;
    target = item->text(kPortName);
    return true;
}

void CPrintSettingPort::OnAdd()
{
    // ChosenIndex indexes this list. When restricted, TCP/IP is left out and Narvo moves from
    // index 2 to index 1.
    QStringList choices{kUsbChoice};
    if (!restricted_) choices << kTcpChoice;
    choices << kNarvoChoice;
    CNewPortWizard chooser(choices, this);
    if (chooser.exec() != QDialog::Accepted) return;
    const QString choice = choices[chooser.ChosenIndex()];
    int result = QDialog::Rejected;
    // Any choice other than USB or TCP/IP reaches the Narvo editor.
    if (choice == kUsbChoice) {
        CUSBWizard wizard({}, this, settings_);
        result = wizard.exec();
    } else if (choice == kTcpChoice) {
        CSearchPrinter search(settings_, this);
        result = search.exec();
    } else {
        // The Narvo editor is given an empty section name, which is how a new port is created
        // here.
        CEditNarvoDlg editor(QString(), this, settings_);
        result = editor.exec();
    }
    // The list is refilled only when the dialog reports Accepted.
    if (result == QDialog::Accepted) Fill();
}

void CPrintSettingPort::OnDelete()
{
    UserFeedback& feedback = UserFeedback::Current();
    const int row = list_->SelectionMark();
    // message returns void, so this can be returned directly from the void handler.
    if (row < 0) return feedback.message(QStringLiteral("请选中一个端口！"), window());
    const QString name = list_->topLevelItem(row)->text(kPortName);
    // Only sections with a USB, NETWORK or NARVO prefix can be deleted; fixed LPT and COM rows are
    // refused.
    if (!IsAddedTarget(name, Qt::CaseSensitive)) return feedback.message(QStringLiteral("不能删除预置端口！"), window());
    if (!feedback.ask(QStringLiteral("是否删除 %1 端口？").arg(name), window())) return;
    // If the delete fails, the list is left as it was and only the save-failed message is shown.
    if (!settings_.DeleteTarget(name)) {
        SaveFailed();
        return;
    }
    Fill();
}

void CPrintSettingPort::OnConfigure()
{
    const int row = list_->SelectionMark();
    if (row < 0) return UserFeedback::Current().message(QStringLiteral("请选中一个端口！"), window());
    const QTreeWidgetItem* item = list_->topLevelItem(row);
    // The kind column is upper-cased before RunEditor compares it with the kind constants.
    if (RunEditor(item->text(kPortKind).toUpper(), item->text(kPortName))) Fill();
}

bool CPrintSettingPort::RunEditor(const QString& kind, const QString& section)
{
    std::unique_ptr<QDialog> editor;
    // A kind that matches none of the branches leaves editor null, so RunEditor returns false
    // without showing anything.
    if (kind == QLatin1String(PrintTargetKind::Lpt))
        editor = std::make_unique<CEditLPTDlg>(section, this, settings_);
    else if (kind == QLatin1String(PrintTargetKind::Com))
        editor = std::make_unique<CEditCOMDlg>(section, this, settings_);
    else if (kind == QLatin1String(PrintTargetKind::Network))
        editor = std::make_unique<CEditTCPDlg>(section, this, settings_);
    else if (kind == QLatin1String(PrintTargetKind::Usb))
        editor = std::make_unique<CEditUSBDlg>(section, this, settings_);
    else if (kind == QLatin1String(PrintTargetKind::Narvo))
        editor = std::make_unique<CEditNarvoDlg>(section, this, settings_);
    return editor && editor->exec() == QDialog::Accepted;
}

}  // namespace morvak
