#pragma once
// The RFID content of a label in structured form: what the printer writes into the tag (a fixed
// text, or a data-source field's value, optionally formatted), the tag technology, the kind of
// content and the memory area. The label keeps it as JSON text in DPaper::rfidText; an empty
// text means no RFID object.

#include <QString>
#include <cstdint>
#include <string>

namespace morvak {

class DRfidObject {
public:
    // Replaces every field from the JSON text. False, with every field cleared and valid 0, unless
    // the text is a JSON object with an integer "mimeType" and a string "text". Integers are JSON
    // integers within int32; other members of the wrong type count as absent; "format" is taken
    // only with a non-empty "dataSource". Never throws.
    bool FromJson(const std::string& json);
    // Replaces out with the styled JSON text of the object (raw UTF-8).
    void ToJson(std::string& out) const;

    int32_t valid = 0;     // 1 after FromJson succeeded; never written
    int32_t readonly = 0;  // lock the tag after writing
    int32_t type = 0;      // 0 high frequency, 1 ultra-high frequency
    int32_t hex = 1;       // the content is hexadecimal digits (ultra-high frequency)
    int32_t formatType = 0;  // FormatType of format
    int32_t mimeType = 0;    // high frequency: 0 web address, 1 text
    int32_t areaType = 0;    // ultra-high frequency: 0 EPC, 1 user memory
    QString dataSource;      // field supplying the content; empty for fixed content
    QString format;          // applied to the data-source value
    QString text;            // the fixed content, or the sample shown for a bound object
};

}  // namespace morvak
