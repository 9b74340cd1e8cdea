/*
 * Adapts a loaded VRLContext to the ChannelContext interface. The one-step Print* calls and the
 * split encode-then-Send* calls each forward to the engine's free function of the same name,
 * passing the held context and the port settings copied in at construction. The constructor
 * applies the print target settings to the context first, so every later call runs on a context
 * already set up from them. Printing through a printer driver goes through the callback given to
 * SetPrinterOutput; until one is set, PrintToPrinter fails with kNoPrinterOutput. Results and
 * messages are kept in the VRLContext, so LastMessage reads whatever the last engine call left
 * there.
 */
#include "printing/jobs/VrlChannelContext.h"

#include "printing/engine/LabelRendering.h"
#include "printing/engine/PortOutput.h"
#include "printing/engine/VRLContext.h"
#include "printing/jobs/PrintContextSettings.h"

namespace morvak {

VrlChannelContext::VrlChannelContext(VRLContext& context, PortSettings settings,
                                     const PrintTargetSettings& printSettings)
    : context_(context), settings_(std::move(settings))
{
    // This runs before any print or encode call can reach the context, so all of them see the
    // configured state.
    ApplyPrintSettings(context_, printSettings);
}

// mode is always 0 and has no counterpart in the engine.
int32_t VrlChannelContext::PrintToLpt(int32_t, bool printDefaultValue, std::string_view data, int32_t count,
                                      const QString& device)
{
    // The mode argument is dropped; the engine call gets the held context and settings_ instead.
    return morvak::PrintToLpt(context_, printDefaultValue, data, count, device, settings_);
}

int32_t VrlChannelContext::PrintToCom(int32_t, bool printDefaultValue, std::string_view data, int32_t count,
                                      const QString& port, int32_t rate, uint8_t byteSize, uint8_t parity,
                                      uint8_t stopBits)
{
    // The serial line parameters pass through unchanged; nothing here checks their ranges.
    return morvak::PrintToCom(context_, printDefaultValue, data, count, port, rate, byteSize, parity, stopBits,
                              settings_);
}

int32_t VrlChannelContext::PrintToNetwork(int32_t, bool printDefaultValue, std::string_view data, int32_t count,
                                          const QString& address, uint16_t port)
{
    return morvak::PrintToNetwork(context_, printDefaultValue, data, count, address, port, settings_);
}

int32_t VrlChannelContext::PrintToUsb(int32_t, bool printDefaultValue, std::string_view data, int32_t count,
                                      const QString& devicePath)
{
    return morvak::PrintToUsb(context_, printDefaultValue, data, count, devicePath, settings_);
}

int32_t VrlChannelContext::EncodeItem(bool printDefaultValue, std::string_view data, int32_t count,
                                      std::vector<uint8_t>& bytes)
{
    // Clearing first keeps bytes limited to this item's encoding even when the caller reuses one
    // vector across several items.
    bytes.clear();
    // EncodeJob takes count before data, the reverse of this method's parameter order.
    return context_.EncodeJob(printDefaultValue, count, data, bytes);
}

int32_t VrlChannelContext::SendToLpt(const std::vector<uint8_t>& bytes, const QString& device)
{
    return SendLptPort(context_, bytes, device, settings_);
}

int32_t VrlChannelContext::SendToCom(const std::vector<uint8_t>& bytes, const QString& port, int32_t rate,
                                     uint8_t byteSize, uint8_t parity, uint8_t stopBits)
{
    // The COM and network senders take a pointer and a length, while the LPT and USB senders take
    // the vector itself.
    return SendComPort(context_, bytes.data(), bytes.size(), port, rate, byteSize, parity, stopBits, settings_);
}

int32_t VrlChannelContext::SendToNetwork(const std::vector<uint8_t>& bytes, const QString& address, uint16_t port)
{
    return SendNetwork(context_, bytes.data(), bytes.size(), address, port, settings_);
}

int32_t VrlChannelContext::SendToUsb(const std::vector<uint8_t>& bytes, const QString& devicePath)
{
    return SendUsbPort(context_, bytes, devicePath, settings_);
}

int32_t VrlChannelContext::PrintToPrinter(const PrintParams&, int32_t, bool printDefaultValue, std::string_view data,
                                          int32_t count, const QString& printer, int32_t langSet,
                                          int32_t autoAdaptive, int32_t singleColor)
{
    // An empty std::function means SetPrinterOutput was never called. The failure is recorded in
    // the context with code -100, so LastMessage returns its text.
    if (!printerOutput_)
        return context_.SetResult(kNoPrinterOutput, QString::fromUtf8("打印失败：未接入打印机驱动输出！"));
    // The int flags become bools through != 0, so any nonzero value, 2 for example, counts as set.
    // The PrintParams and mode arguments are not used.
    return printerOutput_(context_, printDefaultValue, data, count, printer, langSet != 0, autoAdaptive != 0,
                          singleColor != 0);
}

int32_t VrlChannelContext::RenderSheetBitmap(bool singleColor, bool transparent, bool background, bool border,
                                             bool printDefaultValue, std::string_view data, QImage& sheet)
{
    return morvak::RenderSheetBitmap(context_, singleColor, transparent, background, border, printDefaultValue, data,
                                     sheet);
}

int32_t VrlChannelContext::SheetDpi() const
{
    // The DPI comes from the paper settings the label was loaded with, not from any port or
    // printer.
    return context_.Paper().printDpi;
}

QString VrlChannelContext::LastMessage() const
{
    return context_.Message();
}

}  // namespace morvak
