#pragma once
// One item of a file channel drawn and encoded (or of a direct channel encoded) apart from the
// channel's output, waiting to be added to it (or sent) in item order. The sheet stays with the page after it was added, so that the next
// item drawn into the same page draws over it instead of allocating a new one.

#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

namespace morvak {

struct RenderedPage {
    int32_t code = 0;            // 0, or why the item failed: the channel's code
    QString notice;              // the channel's message to the user about the failure, if any
    QImage sheet;                // the item's sheet picture
    std::vector<uint8_t> bytes;  // the encoded picture, for channels that encode while drawing
    int32_t dpi = 0;             // the sheet's resolution
};

}  // namespace morvak
