#pragma once
// Whole data-field names for records whose fixed name field holds only the start of a long name.
// The field-name block lists the whole name of every bound picture, text, 1-D and 2-D code in
// directory order, so a cut name is taken back from the block: from the entry at the record's
// place when the block lists one name per bound record and that entry starts as the record's,
// else from the one name of the block that the record's name was cut from. When several names
// of the block were cut to the same text and the block is not in step, the record keeps its cut
// name.

#include <string>
#include <vector>

#include "model/file/ElementRecord.h"

namespace morvak {

// True when `stored` is what a field of `fieldSize` bytes keeps of `whole`: its start cut at a
// character boundary, or at the byte count, before the field's NUL. False for a name that fits.
bool IsCutFieldName(const std::string& stored, const std::string& whole, size_t fieldSize);

// Replaces each cut data-field name of `records` (directory order) by its whole name from the
// field-name block's text; a block that is absent or not a JSON array changes nothing.
void RestoreCutFieldNames(const std::string& fieldNamesBlock, std::vector<ElementRecord>& records);

}  // namespace morvak
