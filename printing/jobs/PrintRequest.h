#pragma once
// What every caller hands to the preview-and-print window: a label and the data to print with it.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace morvak {

struct PrintRequest {
    // 0: the command-line preview; 1: the designer, another program's data or a reprint.
    int32_t source = 0;
    // The label file's path, or the label id of a reprint; empty for the command-line preview.
    QString labelRef;
    // UTF-8 JSON array of print records; may be empty.
    std::string printData;
    // The label-file bytes to print.
    std::vector<uint8_t> labelBytes;
    // The records are print-log rows printed again (lost or damaged labels): each prints once, as it
    // was logged, with its own serial numbers and page numbers; nothing is repeated or numbered anew.
    bool reprint = false;
};

}  // namespace morvak
