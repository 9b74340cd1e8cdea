#pragma once
// The output channels' print context on a loaded VRLContext: each call goes to the engine's
// operation of the same name. Printing through a printer driver lives in a library with Widgets,
// so the caller hands that operation in; without it printer jobs fail with a message.

#include <functional>

#include "platform/PortSettings.h"
#include "printing/jobs/ChannelContext.h"
#include "printing/jobs/PrintTargetSettings.h"

namespace morvak {

class VRLContext;

class VrlChannelContext : public ChannelContext {
public:
    // The shape of the driver library's PrintToPrinter.
    using PrinterOutput = std::function<int32_t(VRLContext& context, bool useDefaults, std::string_view records,
                                                int32_t copies, const QString& printerName, bool sendLanguage,
                                                bool fitToPage, bool monochrome)>;

    static constexpr int32_t kNoPrinterOutput = -100;  // "打印失败：未接入打印机驱动输出！"

    // Hands the context what it takes from the print settings (PrintContextSettings.h).
    explicit VrlChannelContext(VRLContext& context, PortSettings settings = {},
                               const PrintTargetSettings& printSettings = PrintTargetSettings());

    void SetPrinterOutput(PrinterOutput output) { printerOutput_ = std::move(output); }

    int32_t PrintToLpt(int32_t mode, bool printDefaultValue, std::string_view data, int32_t count,
                       const QString& device) override;
    int32_t PrintToCom(int32_t mode, bool printDefaultValue, std::string_view data, int32_t count, const QString& port,
                       int32_t rate, uint8_t byteSize, uint8_t parity, uint8_t stopBits) override;
    int32_t PrintToNetwork(int32_t mode, bool printDefaultValue, std::string_view data, int32_t count,
                           const QString& address, uint16_t port) override;
    int32_t PrintToUsb(int32_t mode, bool printDefaultValue, std::string_view data, int32_t count,
                       const QString& devicePath) override;
    int32_t PrintToPrinter(const PrintParams& channel, int32_t mode, bool printDefaultValue, std::string_view data,
                           int32_t count, const QString& printer, int32_t langSet, int32_t autoAdaptive,
                           int32_t singleColor) override;
    bool EncodesApart() const override { return true; }
    int32_t EncodeItem(bool printDefaultValue, std::string_view data, int32_t count,
                       std::vector<uint8_t>& bytes) override;
    int32_t SendToLpt(const std::vector<uint8_t>& bytes, const QString& device) override;
    int32_t SendToCom(const std::vector<uint8_t>& bytes, const QString& port, int32_t rate, uint8_t byteSize,
                      uint8_t parity, uint8_t stopBits) override;
    int32_t SendToNetwork(const std::vector<uint8_t>& bytes, const QString& address, uint16_t port) override;
    int32_t SendToUsb(const std::vector<uint8_t>& bytes, const QString& devicePath) override;
    int32_t RenderSheetBitmap(bool singleColor, bool transparent, bool background, bool border,
                              bool printDefaultValue, std::string_view data, QImage& sheet) override;
    // The resolution the label was loaded at.
    int32_t SheetDpi() const override;
    QString LastMessage() const override;

private:
    VRLContext& context_;
    PortSettings settings_;
    PrinterOutput printerOutput_;
};

}  // namespace morvak
