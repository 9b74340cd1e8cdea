/*
 * Runs the dialog that adds a network print target. It starts as a small address-and-port form,
 * and the advanced button grows it into a search panel. Starting a search gives discovery a
 * callback that posts each report through the bridge to the dialog, where OnPrinterFound adds
 * address/port pairs not yet listed, and the timer repeats the broadcast. Picking a row copies it
 * into the form. accept checks both fields, then identifies the address under a busy cursor, and
 * writes a section only when the answer is a printer. done stops any search before the dialog
 * closes.
 */
#include "printing/jobs/dialogs/CSearchPrinter.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "ui/BusyCursor.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/IpAddressEdit.h"
#include "ui/MarkedList.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// Column indexes of the found-printer list, in the order of the header labels set below.
enum FoundColumn { kFoundName = 0, kFoundAddress = 1, kFoundPort = 2 };

}  // namespace

CSearchPrinter::CSearchPrinter(QWidget* parent, const QString& targetAddress, uint16_t queryPort, uint16_t replyPort,
                               const PrintTargetSettings& targets)
    : QDialog(parent),
      address_(WithControlId(new IpAddressEdit(this), kAddressId)),
      port_(WithControlId(new QSpinBox(this), kPortId)),
      advanced_(MakeCommandButton(QStringLiteral("高级"), kAdvancedId, this)),
      start_(MakeCommandButton(QStringLiteral("开始搜索"), kStartId, this)),
      stop_(MakeCommandButton(QStringLiteral("停止搜索"), kStopId, this)),
      list_(WithControlId(new MarkedList(this), kListId)),
      discovery_(std::make_unique<PrinterDiscovery>(targetAddress, queryPort, replyPort)),
      bridge_(this),
      targets_(targets)
{
    SetControlId(this, kDialogId);
    setWindowTitle(QStringLiteral("添加 TCP/IP 端口"));
    port_->setRange(1, 65535);
    // Leaves the box showing no text even though its value is 1, so that accept's cleanText check
    // catches a port the user never entered.
    port_->clear();
    list_->setHeaderLabels({QStringLiteral("打印机"), QStringLiteral("IP地址"), QStringLiteral("端口号")});
    for (int column = 0; column < 3; ++column) list_->setColumnWidth(column, 100);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("IP地址："), address_);
    form->addRow(QStringLiteral("端口号："), port_);
    auto* searchButtons = new QHBoxLayout;
    searchButtons->addWidget(advanced_);
    searchButtons->addWidget(start_);
    searchButtons->addWidget(stop_);
    searchButtons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(searchButtons);
    layout->addWidget(list_, 1);
    layout->addWidget(MakeOkCancelButtons(this));

    // The dialog opens in its compact state. Stop stays disabled until a search starts, so it
    // cannot be pressed first.
    start_->hide();
    stop_->hide();
    stop_->setEnabled(false);
    list_->hide();
    resize(390, 175);

    connect(advanced_, &QPushButton::clicked, this, &CSearchPrinter::OnAdvanced);
    connect(start_, &QPushButton::clicked, this, &CSearchPrinter::OnStartSearch);
    connect(stop_, &QPushButton::clicked, this, &CSearchPrinter::OnStopSearch);
    connect(list_, &MarkedList::markChanged, this, &CSearchPrinter::OnRowChosen);
    // The timer only runs between OnStartSearch and OnStopSearch, and each timeout sends one more
    // discovery round.
    connect(&timer_, &QTimer::timeout, this, [this] { discovery_->Broadcast(); });
}

CSearchPrinter::~CSearchPrinter()
{
    // The bridge copied into the discovery callback is invalidated first, and only then is
    // discovery stopped.
    bridge_.invalidate();
    discovery_->Stop();
}

// One-way: the advanced button is hidden and nothing shows it again, so the dialog stays at the
// taller 361-pixel size.
void CSearchPrinter::OnAdvanced()
{
    advanced_->hide();
    start_->show();
    stop_->show();
    list_->show();
    resize(390, 361);
}

void CSearchPrinter::OnStartSearch()
{
    // A copy of the bridge goes into the callback, which runs on discovery's reply thread.
    // OnPrinterFound itself is only reached through bridge.post.
    const UiBridge bridge = bridge_;
    // A reply port held by another search leaves the list empty; the rounds still go out.
    discovery_->Start([bridge, this](const PrinterFoundReport& report) {
        bridge.post([this, report] { OnPrinterFound(report); });
    });
    // Sends the first round at once rather than waiting 5000 ms for the first timeout.
    discovery_->Broadcast();
    timer_.start(kRebroadcastMs);
    // Start is disabled while a search runs, so Start is not called on a running discovery.
    start_->setEnabled(false);
    stop_->setEnabled(true);
}

void CSearchPrinter::OnStopSearch()
{
    discovery_->Stop();
    timer_.stop();
    start_->setEnabled(true);
    stop_->setEnabled(false);
}

void CSearchPrinter::OnPrinterFound(const PrinterFoundReport& report)
{
    const FoundPrinter printer = ReadPrinterFoundReport(report);
    const QString port = QString::number(printer.port);
    // A printer is identified by address and port, and the name is not compared. A second reply
    // from the same address and port, even under another name, adds no row.
    for (int row = 0; row < list_->RowCount(); ++row) {
        const QTreeWidgetItem* item = list_->topLevelItem(row);
        if (item->text(kFoundAddress) == printer.address && item->text(kFoundPort) == port) return;
    }
    // Appends at the end, so rows keep the order in which replies arrived.
    list_->AddRow({printer.name, printer.address, port}, list_->RowCount());
}

void CSearchPrinter::OnRowChosen(int row)
{
    // A negative row means the mark was cleared, and the form keeps what it had.
    if (row < 0) return;
    const QTreeWidgetItem* item = list_->topLevelItem(row);
    address_->SetAddress(item->text(kFoundAddress));
    port_->setValue(item->text(kFoundPort).toInt());
}

void CSearchPrinter::accept()
{
    UserFeedback& feedback = UserFeedback::Current();
    if (address_->IsBlank()) {
        feedback.balloon(address_->Field(0), QStringLiteral("IP地址不能为空！"));
        return;
    }
    // Checks the text, not value(), because value() is never empty.
    if (port_->cleanText().isEmpty()) {
        feedback.balloon(port_, QStringLiteral("端口号不能为空！"));
        return;
    }
    const QString address = address_->Address();
    // The spin box range of 1 to 65535 keeps the cast from truncating.
    const auto port = static_cast<uint16_t>(port_->cleanText().toInt());
    PrinterIdentity identity;
    {
        // The scope ends the busy cursor before any message below appears. IdentifyPrinter blocks
        // this thread for up to the connect and read timeouts.
        BusyCursor busy;
        identity = IdentifyPrinter(address, port, identifyTimeoutMs_);
    }
    // Every failure returns before QDialog::accept, so the dialog stays open for another try.
    switch (identity.result) {
    case PrinterIdentity::Result::ConnectFailed:
        feedback.message(QStringLiteral("无法连接到打印机！"), this);
        return;
    case PrinterIdentity::Result::SendFailed:
        feedback.message(QStringLiteral("指令发送失败！"), this);
        return;
    case PrinterIdentity::Result::NotPrinter:
        feedback.message(QStringLiteral("目标主机不是打印机！"), this);
        return;
    case PrinterIdentity::Result::Printer:
        break;
    }
    if (!StoreTarget(address, port, identity.name)) {
        feedback.message(QStringLiteral("打印设置保存失败！"), this);
        return;
    }
    QDialog::accept();
}

bool CSearchPrinter::StoreTarget(const QString& address, uint16_t port, const QString& name)
{
    const QString kind = QString::fromLatin1(PrintTargetKind::Network);
    // section_ is set only after the write succeeds. On failure SectionName keeps its earlier
    // value.
    const QString section = targets_.NewTargetSection(kind);
    if (!targets_.WriteValues(section, {{"Type", kind},
                                        {"Desc", QStringLiteral("TCP/IP")},
                                        {"Name", name},
                                        {"Address", address},
                                        {"Port", QString::number(port)}}))
        return false;
    section_ = section;
    return true;
}

void CSearchPrinter::done(int result)
{
    // Reached when the dialog closes by OK or by cancel, so a running search and its timer always
    // stop with the dialog.
    OnStopSearch();
    QDialog::done(result);
}

}  // namespace morvak
