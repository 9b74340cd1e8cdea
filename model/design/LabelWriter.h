#pragma once
// Label bytes (version 7) from the paper settings and the elements of a design surface: saving,
// copying to the clipboard and printing all start from these bytes.

#include <QString>
#include <cstdint>
#include <vector>

#include "model/design/DPaper.h"
#include "model/design/ElementMap.h"

namespace morvak {

// Replaces `out` with the label bytes: one record per element in ascending id order (the
// rubber-band selection and elements whose class does not match their type code are left out),
// the field-name block of the bound image, text, barcode and 2-D code elements, and the paper's
// RFID text. A negative text font height is stored as its line height; the element keeps its own.
// False, `out` unchanged, when the label would exceed the 2 GiB that its offsets can address or
// its pictures would pass the picture budget (PicturePixels.h), which the readers refuse; refusal
// (when given) then says so: "标签文件过大！", with the pictures' numbers on a line of their own.
// Exhausted memory throws std::bad_alloc.
bool WriteLabelBytes(const DPaper& paper, const ElementMap& elements, std::vector<uint8_t>& out,
                     QString* refusal = nullptr);

}  // namespace morvak
