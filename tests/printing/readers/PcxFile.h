#pragma once
// A stored PCX picture as the label languages that download pictures as files read it: the
// 128-byte header, then every scan line run-length encoded on its own (ZSoft's PCX technical
// reference, version 5). Only one plane of 1 bit a pixel prints on a label; a 0 bit is black,
// which is how a monochrome PCX shows (the printers ignore the header's palette). The bits of a
// line beyond x maximum − x minimum + 1 are padding and never print.

#include <QImage>
#include <cstddef>
#include <string>
#include <string_view>

namespace printout {

struct PcxFile {
    QImage picture;     // Format_Grayscale8, 0 black; null when the file cannot be read
    size_t length = 0;  // bytes the file took, header included
    std::string error;  // why it cannot be read
};

// The PCX file at the start of bytes; the length is found from its own lines.
PcxFile ReadPcx(std::string_view bytes);

}  // namespace printout
