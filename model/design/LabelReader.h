#pragma once
// Paper settings and elements from label bytes of version 6 or later: opening a label, loading it
// for printing and pasting from the clipboard.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/design/DPaper.h"
#include "model/design/ElementMap.h"
#include "model/file/LabelFrame.h"

namespace morvak {

class PictureStore;

// The outcome of a read. The model shows no dialog: the caller shows `message`.
struct LabelReadResult {
    LabelStatus status = LabelStatus::Ok;
    QString message;     // "标签文件已损坏！", "标签文件过大！" with the reason when the pictures pass
                         // their budget, or "标签版本不兼容！"; empty when Ok
    std::string detail;  // what was wrong and where, for logs; empty when Ok

    bool Ok() const { return status == LabelStatus::Ok; }
};

// Reads the label into `paper` (every setting but the element counter) and adds one new element
// per readable record to `elements`, in directory order, with ids from the paper's counter (or
// after the highest id already in the map, when that is higher). Decoded pictures and logos go
// into `pictures`, which must outlive the elements. Bound elements show their formats applied to
// the label's named values: the stored contents of the bound texts and codes (version 7), and
// "$页码$" = 1, "$总页数$" = 100 and, with designMode, "$设计模式$" = 1.
//
// All or nothing: the frame and every record are unpacked and checked first; a damaged or
// incompatible label changes neither the paper, nor the map, nor the store. Record values are
// clamped to sane ranges before any element takes them. A label whose pictures pass the picture
// budget (PictureBudget.h) is refused (status Damaged, message "too large") before any picture is
// decoded. Records of unknown types and icons without points are skipped.
LabelReadResult ReadLabelBytes(const uint8_t* data, size_t size, DPaper& paper, ElementMap& elements,
                               PictureStore& pictures, bool designMode);
LabelReadResult ReadLabelBytes(const std::vector<uint8_t>& bytes, DPaper& paper, ElementMap& elements,
                               PictureStore& pictures, bool designMode);

}  // namespace morvak
