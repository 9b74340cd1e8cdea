#include "tests/barcode/LinearTestSupport.h"

#include "tests/support/TestSupport.h"

#include <ZXing/ReadBarcode.h>

namespace lineartest {

Outcome RunEncoder(const BarcodeLib::BarcodeEncoder& encoder, const QString& text, bool withCheck)
{
    Outcome outcome;
    outcome.text = text;
    BarcodeLib::BarPattern pattern;
    try {
        encoder.Encode(outcome.text, pattern, withCheck);
    } catch (const BarcodeLib::BarcodeError& e) {
        outcome.error = e.what();
    }
    outcome.pattern = pattern.toString();
    return outcome;
}

std::string ElementModules(const std::string& elements, int wide)
{
    std::string modules;
    for (size_t i = 0; i < elements.size(); ++i)
        modules.append(elements[i] == '1' ? wide : 1, i % 2 == 0 ? '1' : '0');
    return modules;
}

namespace {

std::string DecodeWith(const QImage& image, const ZXing::DecodeHints& hints)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                          static_cast<int>(gray.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? result.text() : std::string();
}

}  // namespace

std::string DecodeCode39FullAscii(const QImage& image)
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code39);
    hints.setTryCode39ExtendedMode(true);
    return DecodeWith(image, hints);
}

std::string DecodeItfWithCheckDigit(const QImage& image)
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::ITF);
    hints.setValidateITFCheckSum(true);
    return DecodeWith(image, hints);
}

std::string PadToNibbles(std::string modules)
{
    modules.append((4 - modules.size() % 4) % 4, '0');
    return modules;
}

}  // namespace lineartest
