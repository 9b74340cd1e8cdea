/*
 * Turns a print target's kind and section into the matching output-channel parameters.
 * CreatePrintParams compares the kind against the PrintTargetKind strings and hands the section to
 * a builder for that kind. Each builder reads its values through a PrintTargetSettings opened on
 * the given ini's path. A builder that cannot make a channel returns null, and the caller reports
 * BadSettings.
 */
#include "printing/jobs/PrintParamsFactory.h"

#include "printing/jobs/ParamCOM.h"
#include "printing/jobs/ParamFile.h"
#include "printing/jobs/ParamImage.h"
#include "printing/jobs/ParamLPT.h"
#include "printing/jobs/ParamNetwork.h"
#include "printing/jobs/ParamPrinter.h"
#include "printing/jobs/ParamUSB.h"
#include "printing/jobs/PrintTargetSettings.h"

namespace morvak {

namespace {

// Keeps only the low eight bits, so an out-of-range stored value wraps instead of failing: 264
// (0x108) becomes 8.
uint8_t LowByte(int32_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

std::unique_ptr<PrintParams> MakeCom(const PrintTargetSettings& settings, const QString& section)
{
    // The channel's target is the section name itself, such as "COM1", not a value read from the
    // section.
    const ComTarget com = settings.ReadCom(section);
    auto channel = std::make_unique<ParamCOM>();
    channel->target = section;
    channel->rate = com.rate;
    channel->byteSize = LowByte(com.byteSize);
    channel->parity = LowByte(com.parity);
    channel->stopBits = LowByte(com.stopBits);
    return channel;
}

std::unique_ptr<PrintParams> MakeNetwork(const PrintTargetSettings& settings, const QString& section)
{
    const NetworkTarget network = settings.ReadNetwork(section);
    // A missing Port reads as 0 and fails here. Anything above 65535 also fails, since it would
    // not fit the uint16_t below.
    if (network.port < 1 || network.port > 65535) return nullptr;
    auto channel = std::make_unique<ParamNetwork>();
    channel->target = network.address;
    channel->port = static_cast<uint16_t>(network.port);
    return channel;
}

std::unique_ptr<PrintParams> MakePrinter(const PrintTargetSettings& settings, const QString& section)
{
    const LocalTarget local = settings.ReadLocal(section, 0);
    auto channel = std::make_unique<ParamPrinter>();
    channel->target = section;
    channel->initParams = local.initParams;
    // The DPI is passed on only when DpiConvert is set. For example, DpiConvert 0 with DpiValue
    // 300 gives 0, and DpiConvert 1 with no DpiValue key also gives 0, because ReadLocal was given
    // 0 as its default.
    channel->dpi = local.dpiConvert != 0 ? local.dpiValue : 0;
    channel->langSet = local.langSet;
    channel->autoAdaptive = local.autoAdaptive;
    channel->singleColor = local.singleColor;
    return channel;
}

// SaveType 1 to 3 writes pictures, anything else one PDF.
std::unique_ptr<PrintParams> MakeFile(const PrintTargetSettings& settings, const QString& section)
{
    const FileTarget file = settings.ReadFile(section);
    // Held as the shared FileChannelParams base, so the common fields below are set once for
    // either kind.
    std::unique_ptr<FileChannelParams> channel;
    if (file.saveType >= 1 && file.saveType <= 3) {
        auto image = std::make_unique<ParamImage>();
        image->saveType = file.saveType;
        channel = std::move(image);
    } else {
        channel = std::make_unique<ParamFile>();
    }
    channel->target = file.path;
    channel->singleColor = file.singleColor;
    channel->backColor = file.backColor;
    channel->border = file.border;
    return channel;
}

}  // namespace

ChannelSetup CreatePrintParams(const CIniFile& ini, const QString& kind, const QString& section,
                               std::unique_ptr<PrintParams>& channel)
{
    // Emptied first, so every return other than Created leaves the caller with no channel.
    channel.reset();
    const PrintTargetSettings settings(ini.Path());
    if (kind == QLatin1String(PrintTargetKind::Lpt)) {
        channel = std::make_unique<ParamLPT>();
        channel->target = section;
    } else if (kind == QLatin1String(PrintTargetKind::Com)) {
        channel = MakeCom(settings, section);
    } else if (kind == QLatin1String(PrintTargetKind::Network)) {
        channel = MakeNetwork(settings, section);
    } else if (kind == QLatin1String(PrintTargetKind::Usb)) {
        channel = std::make_unique<ParamUSB>();
        channel->target = settings.ReadUsb(section).path;
    } else if (kind == QLatin1String(PrintTargetKind::Local)) {
        channel = MakePrinter(settings, section);
    } else if (kind == QLatin1String(PrintTargetKind::File)) {
        channel = MakeFile(settings, section);
    } else {
        return ChannelSetup::UnknownKind;
    }
    // Of the builders here, only MakeNetwork returns null, for a port outside 1..65535.
    if (!channel) return ChannelSetup::BadSettings;
    // Printer-language channels send the printer's set-up commands.
    if (channel->type <= PrintParams::Usb) channel->initParams = 1;
    return ChannelSetup::Created;
}

}  // namespace morvak
