#pragma once
// The frame of label bytes: header, paper record, field-name block, RFID block and directory.
// Reading checks, in this order, that there are at least 208 bytes, the magic, that the header's
// total length equals the byte count and that the version is 6 or more; then it locates the two
// blocks and the directory and checks that each of them, and every record offset, lies inside
// the bytes. The element records themselves are unpacked by the record structs.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "model/file/DirectoryEntry.h"
#include "model/file/LabelFileHeader.h"
#include "model/file/PaperRecord.h"
#include "model/file/RecordTypes.h"

namespace morvak {

enum class LabelStatus {
    Ok,
    Damaged,       // too short, wrong magic, wrong total length, or a part reaching past the end
    Incompatible,  // version below 6
};

struct LabelFrame {
    static constexpr int64_t kFrameSize = LabelFileHeader::kSize + PaperRecord::kSize;  // 208

    LabelStatus status = LabelStatus::Damaged;
    std::string error;  // what was wrong and where; empty when Ok
    LabelFileHeader header;
    int version = 7;  // the record layouts to use: 6 or 7
    PaperRecord paper;
    std::string fieldNames;  // field-name block text up to its NUL; empty when absent
    std::string rfidText;    // RFID block text up to its NUL; empty when absent
    int64_t directoryOffset = kFrameSize;
    std::vector<DirectoryEntry> directory;

    bool Ok() const { return status == LabelStatus::Ok; }
};

LabelFrame ReadLabelFrame(const uint8_t* data, size_t size);
LabelFrame ReadLabelFrame(const std::vector<uint8_t>& bytes);

// The label id of a label file from its first 208 bytes (`head`) and the file's size: the
// checks of ReadLabelFrame but the first, then the text at file offset 72 up to its NUL.
LabelStatus ReadLabelIdFromHead(const uint8_t* head, size_t headSize, uint64_t fileSize, QString& labelId);

// One packed element record (fixed part, tails and pictures) and its record type.
struct PackedRecord {
    RecordType type = RecordType::None;
    std::vector<uint8_t> bytes;
};

// Label bytes of version 7 around packed records: the paper's element count and block lengths
// are set from the arguments, the directory lists the records in the given order.
std::vector<uint8_t> AssembleLabel(PaperRecord paper, const std::string& fieldNames, const std::string& rfidText,
                                   const std::vector<PackedRecord>& records);

}  // namespace morvak
