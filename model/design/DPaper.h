#pragma once
// Sheet and label settings of one label being designed, and the counter that element ids come from.

#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "model/file/PaperRecord.h"

namespace morvak {

class DPaper {
public:
    DPaper() = default;
    DPaper(const DPaper&) = default;
    DPaper& operator=(const DPaper&) = default;
    virtual ~DPaper() = default;

    // A new paper with every field of this one, the element counter included.
    std::unique_ptr<DPaper> Clone() const;
    // Copies every field of other into this paper; assigning a paper to itself changes nothing.
    void Assign(const DPaper& other);

    // The paper record: every setting, texts as UTF-8; the element count and the block lengths
    // are left for the label writer.
    PaperRecord ToRecord() const;
    // Every setting but the element counter from a paper record (lengths and offsets clamped) and
    // the label's RFID text.
    void FromRecord(const PaperRecord& record, const std::string& rfid);

    friend bool operator==(const DPaper&, const DPaper&) = default;

    int32_t elementCounter = 0;  // the last element id handed out
    int32_t leftMargin = 0;
    int32_t topMargin = 0;
    int32_t rightMargin = 0;
    int32_t bottomMargin = 0;
    int32_t width = 0;  // size of one label, 0.01 mm
    int32_t height = 0;
    int32_t rows = 1;  // labels per sheet down and across
    int32_t columns = 1;
    int32_t rowGap = 0;
    int32_t columnGap = 0;
    int32_t dpi = 203;              // design resolution
    int32_t backgroundColor = 0;    // COLORREF 0x00BBGGRR
    int32_t backgroundPattern = 0;  // 0 none, 1 box grain, 2 cloth, 3 wall
    int32_t cornerRadius = 0;
    int32_t rotation = 0;          // degrees
    int32_t horizontalOffset = 0;  // print offsets
    int32_t verticalOffset = 0;
    QString labelId;       // GUID text
    QString language;      // printer language name, e.g. "ZPLII"
    std::string rfidText;  // RFID object JSON, UTF-8
};

}  // namespace morvak
