#pragma once
// What the local preview dialog shows: a label and the print data for it.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace morvak {

struct PreviewRequest {
    QString labelPath;               // may be empty (a label not saved yet)
    std::string printData;           // UTF-8 JSON array of records; empty: none
    std::vector<uint8_t> labelBytes;  // the label file's bytes; empty: no label
};

}  // namespace morvak
