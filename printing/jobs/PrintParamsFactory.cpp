#include "printing/jobs/PrintParamsFactory.h"

#include "printing/jobs/ParamCOM.h"
#include "printing/jobs/ParamFile.h"
#include "printing/jobs/ParamImage.h"
#include "printing/jobs/ParamLPT.h"
#include "printing/jobs/ParamNetwork.h"
#include "printing/jobs/ParamPrinter.h"
#include "printing/jobs/ParamUSB.h"

namespace morvak {

namespace {

QString ReadText(const CIniFile& ini, const QString& section, const char* key)
{
    QString value;
    ini.ReadString(section, QString::fromLatin1(key), value);
    return value;
}

int32_t ReadInt(const CIniFile& ini, const QString& section, const char* key, int32_t defaultValue)
{
    return ini.ReadInt(section, QString::fromLatin1(key), defaultValue);
}

uint8_t LowByte(int32_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

std::unique_ptr<PrintParams> MakeCom(const CIniFile& ini, const QString& section)
{
    auto channel = std::make_unique<ParamCOM>();
    channel->target = section;
    channel->rate = ReadInt(ini, section, "Rate", 9600);
    channel->byteSize = LowByte(ReadInt(ini, section, "ByteSize", 8));
    channel->parity = LowByte(ReadInt(ini, section, "Parity", 0));
    channel->stopBits = LowByte(ReadInt(ini, section, "StopBits", 0));
    return channel;
}

std::unique_ptr<PrintParams> MakeNetwork(const CIniFile& ini, const QString& section)
{
    const int32_t port = ReadInt(ini, section, "Port", 0);
    if (port < 1 || port > 65535) return nullptr;
    auto channel = std::make_unique<ParamNetwork>();
    channel->target = ReadText(ini, section, "Address");
    channel->port = static_cast<uint16_t>(port);
    return channel;
}

std::unique_ptr<PrintParams> MakePrinter(const CIniFile& ini, const QString& section)
{
    auto channel = std::make_unique<ParamPrinter>();
    channel->target = section;
    channel->initParams = ReadInt(ini, section, "InitParams", 1);
    channel->dpi = ReadInt(ini, section, "DpiConvert", 0) != 0 ? ReadInt(ini, section, "DpiValue", 0) : 0;
    channel->langSet = ReadInt(ini, section, "LangSet", 0);
    channel->autoAdaptive = ReadInt(ini, section, "AutoAdaptive", 0);
    channel->singleColor = ReadInt(ini, section, "SingleColor", 0);
    return channel;
}

// SaveType 1 to 3 writes pictures, anything else one PDF.
std::unique_ptr<PrintParams> MakeFile(const CIniFile& ini, const QString& section)
{
    const int32_t saveType = ReadInt(ini, section, "SaveType", 0);
    std::unique_ptr<FileChannelParams> channel;
    if (saveType >= 1 && saveType <= 3) {
        auto image = std::make_unique<ParamImage>();
        image->saveType = saveType;
        channel = std::move(image);
    } else {
        channel = std::make_unique<ParamFile>();
    }
    channel->target = ReadText(ini, section, "Path");
    channel->singleColor = ReadInt(ini, section, "SingleColor", 0);
    channel->backColor = ReadInt(ini, section, "BackColor", 0);
    channel->border = ReadInt(ini, section, "Border", 0);
    return channel;
}

}  // namespace

ChannelSetup CreatePrintParams(const CIniFile& ini, const QString& kind, const QString& section,
                               std::unique_ptr<PrintParams>& channel)
{
    channel.reset();
    if (kind == QLatin1String("LPT")) {
        channel = std::make_unique<ParamLPT>();
        channel->target = section;
    } else if (kind == QLatin1String("COM")) {
        channel = MakeCom(ini, section);
    } else if (kind == QLatin1String("NETWORK")) {
        channel = MakeNetwork(ini, section);
    } else if (kind == QLatin1String("USB")) {
        channel = std::make_unique<ParamUSB>();
        channel->target = ReadText(ini, section, "Path");
    } else if (kind == QLatin1String("LOCAL")) {
        channel = MakePrinter(ini, section);
    } else if (kind == QLatin1String("FILE")) {
        channel = MakeFile(ini, section);
    } else {
        return ChannelSetup::UnknownKind;
    }
    if (!channel) return ChannelSetup::BadSettings;
    // Printer-language channels send the printer's set-up commands.
    if (channel->type <= PrintParams::Usb) channel->initParams = 1;
    return ChannelSetup::Created;
}

}  // namespace morvak
