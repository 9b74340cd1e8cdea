#pragma once
// What an output channel asks of the print context of its job: the label is loaded there; the
// direct channels have it fill, encode and send one item, the file channels have it draw a sheet.
// Every call returns the context's result code (0 success); after a failure the context's
// message says why. Print data is the UTF-8 JSON text of one record or an array of records.

#include <QImage>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

namespace morvak {

class PrintParams;

class ChannelContext {
public:
    virtual ~ChannelContext() = default;

    // mode is always 0; count is the number of labels of the job.
    virtual int32_t PrintToLpt(int32_t mode, bool printDefaultValue, std::string_view data, int32_t count,
                               const QString& device) = 0;
    virtual int32_t PrintToCom(int32_t mode, bool printDefaultValue, std::string_view data, int32_t count,
                               const QString& port, int32_t rate, uint8_t byteSize, uint8_t parity,
                               uint8_t stopBits) = 0;
    virtual int32_t PrintToNetwork(int32_t mode, bool printDefaultValue, std::string_view data, int32_t count,
                                   const QString& address, uint16_t port) = 0;
    virtual int32_t PrintToUsb(int32_t mode, bool printDefaultValue, std::string_view data, int32_t count,
                               const QString& devicePath) = 0;
    virtual int32_t PrintToPrinter(const PrintParams& channel, int32_t mode, bool printDefaultValue,
                                   std::string_view data, int32_t count, const QString& printer, int32_t langSet,
                                   int32_t autoAdaptive, int32_t singleColor) = 0;

    // The direct channels in two steps, for jobs that encode their items on other threads and send
    // them on their own: EncodeItem gives the bytes that PrintToLpt … would send, and each Send…
    // sends such bytes as its PrintTo… does, with the same result. Only contexts that say
    // EncodesApart can; the others answer -1.
    virtual bool EncodesApart() const { return false; }
    virtual int32_t EncodeItem(bool /*printDefaultValue*/, std::string_view /*data*/, int32_t /*count*/,
                               std::vector<uint8_t>& /*bytes*/)
    {
        return -1;
    }
    virtual int32_t SendToLpt(const std::vector<uint8_t>& /*bytes*/, const QString& /*device*/) { return -1; }
    virtual int32_t SendToCom(const std::vector<uint8_t>& /*bytes*/, const QString& /*port*/, int32_t /*rate*/,
                              uint8_t /*byteSize*/, uint8_t /*parity*/, uint8_t /*stopBits*/)
    {
        return -1;
    }
    virtual int32_t SendToNetwork(const std::vector<uint8_t>& /*bytes*/, const QString& /*address*/,
                                  uint16_t /*port*/)
    {
        return -1;
    }
    virtual int32_t SendToUsb(const std::vector<uint8_t>& /*bytes*/, const QString& /*devicePath*/) { return -1; }

    // A picture of one sheet, one record per label cell: ARGB with transparent gaps when
    // transparent is set, otherwise opaque on white.
    virtual int32_t RenderSheetBitmap(bool singleColor, bool transparent, bool background, bool border,
                                      bool printDefaultValue, std::string_view data, QImage& sheet) = 0;

    // The resolution of the sheet pictures, dots per inch.
    virtual int32_t SheetDpi() const = 0;

    // The context's message: the reason of its last failure.
    virtual QString LastMessage() const = 0;
};

}  // namespace morvak
