#include "model/file/LabelFrame.h"

#include "foundation/TextConversion.h"

namespace morvak {

namespace {

LabelFrame Refuse(LabelFrame frame, LabelStatus status, const std::string& why)
{
    frame.status = status;
    frame.error = why;
    return frame;
}

// Checks 2 to 4 on a header whose bytes are present: magic, total length, version.
LabelStatus CheckHeader(const LabelFileHeader& header, uint64_t byteCount, std::string& why)
{
    if (!header.HasMagic()) {
        why = "the label bytes do not start with \"VRL\"";
        return LabelStatus::Damaged;
    }
    if (header.totalLength != byteCount) {
        why = "the header gives a total length of " + std::to_string(header.totalLength) + " for " +
              std::to_string(byteCount) + " bytes";
        return LabelStatus::Damaged;
    }
    if (header.version < LabelFileHeader::kOldestVersion) {
        why = "version " + std::to_string(header.version) + " is older than 6";
        return LabelStatus::Incompatible;
    }
    return LabelStatus::Ok;
}

// A block of text and its NUL at the reader's position; absent when its length is below 1.
std::string ReadBlock(ByteReader& in, int32_t length, const char* what)
{
    return length > 0 ? in.Tail(length, what) : std::string();
}

}  // namespace

LabelFrame ReadLabelFrame(const uint8_t* data, size_t size)
{
    LabelFrame frame;
    if (static_cast<uint64_t>(size) < static_cast<uint64_t>(LabelFrame::kFrameSize))
        return Refuse(frame, LabelStatus::Damaged,
                      "the label bytes are " + std::to_string(size) + " long, fewer than 208");
    ByteReader in(data, size);
    frame.header.Unpack(in);
    std::string why;
    if (const LabelStatus status = CheckHeader(frame.header, size, why); status != LabelStatus::Ok)
        return Refuse(frame, status, why);
    frame.version = frame.header.LayoutVersion();
    frame.paper.Unpack(in);

    frame.fieldNames = ReadBlock(in, frame.paper.fieldNamesLength, "field-name block");
    frame.rfidText = ReadBlock(in, frame.paper.rfidLength, "RFID block");
    frame.directoryOffset = in.Position();
    const int32_t count = frame.paper.elementCount;
    if (in.NeedItems(count, DirectoryEntry::kSize, "directory")) {
        frame.directory.resize(static_cast<size_t>(count));
        for (DirectoryEntry& entry : frame.directory) entry.Unpack(in);
    }
    if (!in.Ok()) return Refuse(frame, LabelStatus::Damaged, in.Error());

    const int64_t recordsStart = in.Position();
    for (size_t i = 0; i < frame.directory.size(); ++i) {
        const int64_t offset = frame.directory[i].offset;
        if (offset < recordsStart || offset >= in.Size())
            return Refuse(frame, LabelStatus::Damaged,
                          "directory entry " + std::to_string(i) + ": record offset " + std::to_string(offset) +
                              " lies outside the records at " + std::to_string(recordsStart) + " to " +
                              std::to_string(in.Size()));
    }
    frame.status = LabelStatus::Ok;
    return frame;
}

LabelFrame ReadLabelFrame(const std::vector<uint8_t>& bytes)
{
    return ReadLabelFrame(bytes.data(), bytes.size());
}

LabelStatus ReadLabelIdFromHead(const uint8_t* head, size_t headSize, uint64_t fileSize, QString& labelId)
{
    const auto frameSize = static_cast<uint64_t>(LabelFrame::kFrameSize);
    if (fileSize < frameSize || headSize < frameSize) return LabelStatus::Damaged;
    ByteReader in(head, LabelFrame::kFrameSize);
    LabelFileHeader header;
    header.Unpack(in);
    std::string why;
    if (const LabelStatus status = CheckHeader(header, fileSize, why); status != LabelStatus::Ok) return status;
    in.Seek(PaperRecord::kFileOffset + PaperRecord::kLabelIdOffset);
    Utf8StringToWideInto(in.FixedText(PaperRecord::kTextFieldSize), labelId);
    return LabelStatus::Ok;
}

std::vector<uint8_t> AssembleLabel(PaperRecord paper, const std::string& fieldNames, const std::string& rfidText,
                                   const std::vector<PackedRecord>& records)
{
    paper.elementCount = static_cast<int32_t>(records.size());
    paper.fieldNamesLength = ByteWriter::TailLength(fieldNames);
    paper.rfidLength = ByteWriter::TailLength(rfidText);

    int64_t offset = LabelFrame::kFrameSize + paper.fieldNamesLength + paper.rfidLength +
                     DirectoryEntry::kSize * static_cast<int64_t>(records.size());
    std::vector<DirectoryEntry> directory;
    for (const PackedRecord& record : records) {
        directory.push_back({static_cast<int32_t>(offset), static_cast<int32_t>(record.type)});
        offset += static_cast<int64_t>(record.bytes.size());
    }

    ByteWriter out;
    LabelFileHeader header;
    header.totalLength = static_cast<uint32_t>(offset);
    header.Pack(out);
    paper.Pack(out);
    out.Tail(fieldNames);
    out.Tail(rfidText);
    for (const DirectoryEntry& entry : directory) entry.Pack(out);
    for (const PackedRecord& record : records) out.Append(record.bytes);
    return out.Take();
}

}  // namespace morvak
