#pragma once
// Helpers for the linear encoder tests: running an encoder, turning patterns into modules and
// images, and reading `zint --dump`.

#include "barcode/BarcodeEncoder.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QStringList>
#include <string>
#include <vector>

namespace lineartest {

struct Outcome {
    QString text;         // the text after Encode
    std::string pattern;  // the pattern ('0'/'1')
    std::string error;    // the failure message, empty when Encode succeeded
};

Outcome RunEncoder(const BarcodeLib::BarcodeEncoder& encoder, const QString& text, bool withCheck);

// Modules of an element pattern (bar, space, bar, ...), wide elements `wide` modules wide.
std::string ElementModules(const std::string& elements, int wide = 3);

using qdktest::ModuleImage;

// Decodes a Code 39 symbol with the Full ASCII interpretation; empty when nothing was read.
std::string DecodeCode39FullAscii(const QImage& image);

// Decodes an Interleaved 2 of 5 symbol only when its last digit is its mod-10 check digit; empty
// otherwise.
std::string DecodeItfWithCheckDigit(const QImage& image);

// Modules padded with '0' to a multiple of 4, to compare with a zint row.
std::string PadToNibbles(std::string modules);

}  // namespace lineartest
