#pragma once
// Any one element record of a label, and the unpacking of every record that a label's directory
// lists. Both label models read records through UnpackElementRecords, so that the checks on
// record extents are made once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "model/file/Barcode2DRecord.h"
#include "model/file/BarcodeRecord.h"
#include "model/file/BoxRecord.h"
#include "model/file/EllipseRecord.h"
#include "model/file/GridRecord.h"
#include "model/file/ImageRecord.h"
#include "model/file/LabelFrame.h"
#include "model/file/LineRecord.h"
#include "model/file/PathRecord.h"
#include "model/file/SerialNumberRecord.h"
#include "model/file/TableRecord.h"
#include "model/file/TextRecord.h"
#include "model/file/TriangleRecord.h"
#include "model/file/WordArtRecord.h"

namespace morvak {

// std::monostate stands for a record of a type that no layout names; readers skip it.
using ElementRecord =
    std::variant<std::monostate, LineRecord, EllipseRecord, BoxRecord, DiamondRecord, TableRecord, ImageRecord,
                 TextRecord, BarcodeRecord, Barcode2DRecord, PathRecord, WordArtRecord, SerialNumberRecord,
                 GridRecord, TriangleRecord>;

// Unpacks one record of the given type at the reader's position; an unknown type gives
// std::monostate and reads nothing. False when the record runs past the bytes.
bool UnpackElementRecord(ByteReader& in, int32_t recordType, int version, ElementRecord& out);

// Unpacks the record of every directory entry of a frame that ReadLabelFrame accepted, in
// directory order, with the frame's layout version. A record (fixed part and tails) that runs
// past the bytes, or that shares bytes with another record, makes the label damaged: false with
// `error` naming the entry. `records` is replaced only on success. Data-field names cut to their
// fixed field are taken back whole from the frame's field-name block (RestoreCutFieldNames).
bool UnpackElementRecords(const LabelFrame& frame, const uint8_t* data, size_t size,
                          std::vector<ElementRecord>& records, std::string& error);

// A record's bytes (fixed part, tails, pictures) in the written version, with its type.
template <class Record>
PackedRecord PackRecord(const Record& record)
{
    ByteWriter out;
    record.Pack(out);
    return PackedRecord{Record::kType, out.Take()};
}

}  // namespace morvak
