#pragma once
// The RFID tag description of a loaded label as the print side reads it, and the tag content it
// gives for one job's records. The print context holds one; the encoders that write tags receive it
// with the resolved content.

#include <string>
#include <string_view>

#include "model/file/RfidJson.h"

namespace morvak {

class RfidObject : public RfidTagFields {
public:
    // Resets every field to its default, then reads the label's RFID block (model/file/RfidJson.h).
    // False, and not present, when the block is not such a description.
    bool Parse(std::string_view json);

    // The tag content for one job as UTF-8, into `content` (emptied first). Without a data source it
    // is the fixed text. With one, `records` must be a non-empty JSON text of one record object (or
    // null): the member is formatted as a text element's (humanReadable and gsData both set) or read
    // as it is; when that fails, useDefaults falls back to the fixed text. An array of records gives
    // no content. False for no content, and with hex set for anything but an even number of
    // hexadecimal digits.
    bool ResolveContent(bool useDefaults, std::string_view records, std::string& content) const;

    bool present = false;
};

}  // namespace morvak
