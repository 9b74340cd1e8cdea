#include "model/file/ElementRecord.h"

#include <algorithm>

#include "model/file/CutFieldNames.h"

namespace morvak {

namespace {

template <class Record>
bool UnpackAs(ByteReader& in, int version, ElementRecord& out)
{
    Record record;
    if (!record.Unpack(in, version)) return false;
    out = std::move(record);
    return true;
}

}  // namespace

bool UnpackElementRecord(ByteReader& in, int32_t type, int version, ElementRecord& out)
{
    out = std::monostate{};
    switch (static_cast<RecordType>(type)) {
    case RecordType::Line: return UnpackAs<LineRecord>(in, version, out);
    case RecordType::Ellipse: return UnpackAs<EllipseRecord>(in, version, out);
    case RecordType::Box: return UnpackAs<BoxRecord>(in, version, out);
    case RecordType::Diamond: return UnpackAs<DiamondRecord>(in, version, out);
    case RecordType::Table: return UnpackAs<TableRecord>(in, version, out);
    case RecordType::Image: return UnpackAs<ImageRecord>(in, version, out);
    case RecordType::Text: return UnpackAs<TextRecord>(in, version, out);
    case RecordType::Barcode: return UnpackAs<BarcodeRecord>(in, version, out);
    case RecordType::Barcode2D: return UnpackAs<Barcode2DRecord>(in, version, out);
    case RecordType::Path: return UnpackAs<PathRecord>(in, version, out);
    case RecordType::WordArt: return UnpackAs<WordArtRecord>(in, version, out);
    case RecordType::SerialNumber: return UnpackAs<SerialNumberRecord>(in, version, out);
    case RecordType::Grid: return UnpackAs<GridRecord>(in, version, out);
    case RecordType::Triangle: return UnpackAs<TriangleRecord>(in, version, out);
    default: return true;
    }
}

bool UnpackElementRecords(const LabelFrame& frame, const uint8_t* data, size_t size,
                          std::vector<ElementRecord>& records, std::string& error)
{
    // Records are unpacked in the order of their offsets, so that a record starting inside the one
    // before it is refused before its bytes are copied: the work stays within the label's size.
    const std::vector<DirectoryEntry>& directory = frame.directory;
    std::vector<size_t> order(directory.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return directory[a].offset < directory[b].offset; });

    std::vector<ElementRecord> unpacked(directory.size());
    int64_t previousEnd = 0;
    size_t previousEntry = 0;
    for (const size_t i : order) {
        const DirectoryEntry& entry = directory[i];
        if (!IsKnownRecordType(entry.recordType)) continue;
        if (entry.offset < previousEnd) {
            error = "directory entries " + std::to_string(previousEntry) + " and " + std::to_string(i) +
                    ": their records share the bytes from offset " + std::to_string(entry.offset);
            return false;
        }
        ByteReader in(data, size);
        in.Seek(entry.offset);
        if (!UnpackElementRecord(in, entry.recordType, frame.version, unpacked[i]) || !in.Ok()) {
            error = "directory entry " + std::to_string(i) + " (record type " + std::to_string(entry.recordType) +
                    "): " + in.Error();
            return false;
        }
        previousEnd = in.Position();
        previousEntry = i;
    }
    RestoreCutFieldNames(frame.fieldNames, unpacked);
    records = std::move(unpacked);
    return true;
}

}  // namespace morvak
