#pragma once
// A print context for channel tests: records every call as one line and answers with a set code
// and, for sheets, a set picture.

#include "printing/jobs/ChannelContext.h"

#include <QStringList>

namespace qdktest {

class RecordingContext : public morvak::ChannelContext {
public:
    int32_t PrintToLpt(int32_t mode, bool printDefaultValue, std::string_view data, int32_t count,
                       const QString& device) override
    {
        return Record("Lpt", mode, printDefaultValue, data, count, device);
    }
    int32_t PrintToCom(int32_t mode, bool printDefaultValue, std::string_view data, int32_t count, const QString& port,
                       int32_t rate, uint8_t byteSize, uint8_t parity, uint8_t stopBits) override
    {
        return Record("Com", mode, printDefaultValue, data, count,
                      QStringLiteral("%1 %2 %3 %4 %5").arg(port).arg(rate).arg(byteSize).arg(parity).arg(stopBits));
    }
    int32_t PrintToNetwork(int32_t mode, bool printDefaultValue, std::string_view data, int32_t count,
                           const QString& address, uint16_t port) override
    {
        return Record("Network", mode, printDefaultValue, data, count, QStringLiteral("%1 %2").arg(address).arg(port));
    }
    int32_t PrintToUsb(int32_t mode, bool printDefaultValue, std::string_view data, int32_t count,
                       const QString& devicePath) override
    {
        return Record("Usb", mode, printDefaultValue, data, count, devicePath);
    }
    int32_t PrintToPrinter(const morvak::PrintParams& channel, int32_t mode, bool printDefaultValue,
                           std::string_view data, int32_t count, const QString& printer, int32_t langSet,
                           int32_t autoAdaptive, int32_t singleColor) override
    {
        printerChannel = &channel;
        return Record("Printer", mode, printDefaultValue, data, count,
                      QStringLiteral("%1 %2 %3 %4").arg(printer).arg(langSet).arg(autoAdaptive).arg(singleColor));
    }
    int32_t RenderSheetBitmap(bool singleColor, bool transparent, bool background, bool border, bool printDefaultValue,
                              std::string_view data, QImage& out) override
    {
        calls << QStringLiteral("Sheet single=%1 transparent=%2 background=%3 border=%4 default=%5 %6")
                     .arg(singleColor)
                     .arg(transparent)
                     .arg(background)
                     .arg(border)
                     .arg(printDefaultValue)
                     .arg(QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size())));
        if (code == 0) out = transparent ? sheet.convertToFormat(QImage::Format_ARGB32) : sheet;
        return code;
    }
    int32_t SheetDpi() const override { return dpi; }
    QString LastMessage() const override { return message; }

    QStringList calls;
    int32_t code = 0;
    QString message;
    QImage sheet;
    int32_t dpi = 72;  // pages in points as many as the picture's pixels
    const morvak::PrintParams* printerChannel = nullptr;

private:
    int32_t Record(const char* name, int32_t mode, bool printDefaultValue, std::string_view data, int32_t count,
                   const QString& rest)
    {
        calls << QStringLiteral("%1 mode=%2 default=%3 count=%4 %5 %6")
                     .arg(name)
                     .arg(mode)
                     .arg(printDefaultValue)
                     .arg(count)
                     .arg(rest)
                     .arg(QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size())));
        return code;
    }
};

}  // namespace qdktest
