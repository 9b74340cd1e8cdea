#pragma once
// "添加 TCP/IP 端口": the user types a printer's address and port, or opens the search panel
// ("高级") and discovers printers on the network. OK asks the address over TCP whether it is a
// printer and, when it is, writes a new NETWORK target; SectionName() then names it. Closing the
// dialog stops a running search and joins its reply thread first.

#include <QDialog>
#include <QString>
#include <QTimer>
#include <memory>

#include "printing/jobs/PrintTargetSettings.h"
#include "printing/jobs/PrinterDiscovery.h"
#include "printing/jobs/PrinterIdentification.h"
#include "ui/bridge/UiBridge.h"

class QPushButton;
class QSpinBox;

namespace morvak {

class IpAddressEdit;
class MarkedList;

class CSearchPrinter : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13401;
    static constexpr int kAddressId = 13275;
    static constexpr int kPortId = 13212;
    static constexpr int kAdvancedId = 13276;
    static constexpr int kStartId = 13269;
    static constexpr int kStopId = 13270;
    static constexpr int kListId = 13268;
    static constexpr int kRebroadcastMs = 5000;

    // The discovery's target address and ports (the limited broadcast, 52000 and 52001 unless
    // given); targets: where OK writes the new section (the program's ini unless given).
    explicit CSearchPrinter(QWidget* parent = nullptr, const QString& targetAddress = QString::fromLatin1(kLimitedBroadcast),
                            uint16_t queryPort = kDiscoveryQueryPort, uint16_t replyPort = kDiscoveryReplyPort,
                            const PrintTargetSettings& targets = PrintTargetSettings());
    // The usual discovery, writing into targets.
    CSearchPrinter(const PrintTargetSettings& targets, QWidget* parent)
        : CSearchPrinter(parent, QString::fromLatin1(kLimitedBroadcast), kDiscoveryQueryPort, kDiscoveryReplyPort, targets)
    {
    }
    ~CSearchPrinter() override;

    // The NETWORK section written by OK.
    const QString& SectionName() const { return section_; }
    const PrinterDiscovery& Discovery() const { return *discovery_; }
    const QTimer& RebroadcastTimer() const { return timer_; }
    // How long connecting and reading the identification may each take.
    void SetIdentifyTimeout(int ms) { identifyTimeoutMs_ = ms; }
    int IdentifyTimeout() const { return identifyTimeoutMs_; }

    void accept() override;
    void done(int result) override;

private:
    void OnAdvanced();
    void OnStartSearch();
    void OnStopSearch();
    void OnPrinterFound(const PrinterFoundReport& report);
    void OnRowChosen(int row);
    bool StoreTarget(const QString& address, uint16_t port, const QString& name);

    IpAddressEdit* address_;
    QSpinBox* port_;
    QPushButton* advanced_;
    QPushButton* start_;
    QPushButton* stop_;
    MarkedList* list_;
    QTimer timer_;
    std::unique_ptr<PrinterDiscovery> discovery_;
    UiBridge bridge_;
    PrintTargetSettings targets_;
    QString section_;
    int identifyTimeoutMs_ = kIdentifyTimeoutMs;
};

}  // namespace morvak
