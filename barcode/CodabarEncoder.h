#pragma once
// Codabar in element form (7 elements per character), between a start and a stop letter A to D.

#include "barcode/BarcodeEncoder.h"

namespace BarcodeLib {

class CodabarEncoder : public BarcodeEncoder {
public:
    explicit CodabarEncoder(char start = 'A', char stop = 'B') : start_(start), stop_(stop) {}

    // Codabar has no check character: always empty.
    QString Checksum(const QString& text) const override;
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;

private:
    const char start_;
    const char stop_;
    static constexpr std::string_view gap_ = "0";
};

}  // namespace BarcodeLib
