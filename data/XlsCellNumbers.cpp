#include "data/XlsCellNumbers.h"

#include <QtEndian>
#include <bit>

#include "data/LittleEndianBytes.h"

namespace morvak {

namespace {

enum RecordId : uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kNumber = 0x0203,
    kRk = 0x027E,
    kBof = 0x0809,
};

constexpr uint16_t kBiff8 = 0x0600;

struct Record {
    uint16_t id = 0;
    qsizetype at = 0;  // of its data
    qsizetype length = 0;
};

double Float64(const QByteArray& bytes, qsizetype at)
{
    return std::bit_cast<double>(qFromLittleEndian<uint64_t>(bytes.constData() + at));
}

// The record at offset, offset moved past it; false when it runs past the end of the stream.
bool NextRecord(const QByteArray& stream, qsizetype& offset, Record& record)
{
    if (offset < 0 || offset > stream.size() - 4) return false;
    record.id = U16(stream, offset);
    record.length = U16(stream, offset + 2);
    record.at = offset + 4;
    if (record.length > stream.size() - record.at) return false;
    offset = record.at + record.length;
    return true;
}

// An RK number: a 30-bit integer or the high 30 bits of a double, either of them maybe times 100.
double RkNumber(uint32_t rk)
{
    const double value = (rk & 2) != 0 ? static_cast<double>(static_cast<int32_t>(rk) >> 2)
                                       : std::bit_cast<double>(static_cast<uint64_t>(rk & 0xFFFFFFFC) << 32);
    return (rk & 1) != 0 ? value / 100 : value;
}

void Set(std::map<uint64_t, double>& numbers, uint32_t row, uint32_t column, double value)
{
    if (column > 0xFFFF) return;
    const auto found = numbers.find(XlsCellNumbers::Key(row, column));
    if (found != numbers.end()) found->second = value;
}

// The numbers of one cell record of a sheet; false when it is too short for its kind.
bool TakeCellRecord(const QByteArray& stream, const Record& record, std::map<uint64_t, double>& numbers)
{
    const qsizetype at = record.at;
    switch (record.id) {
    case kNumber:
        if (record.length < 14) return false;
        Set(numbers, U16(stream, at), U16(stream, at + 2), Float64(stream, at + 6));
        return true;
    case kFormula:
        if (record.length < 14) return false;
        // A result that is text, a logical value or an error has 0xFFFF in its last two bytes.
        if (U16(stream, at + 12) != 0xFFFF) {
            Set(numbers, U16(stream, at), U16(stream, at + 2), Float64(stream, at + 6));
        }
        return true;
    case kRk:
        if (record.length < 10) return false;
        Set(numbers, U16(stream, at), U16(stream, at + 2), RkNumber(U32(stream, at + 6)));
        return true;
    case kMulRk: {
        if (record.length < 6 || (record.length - 6) % 6 != 0) return false;
        const uint16_t first = U16(stream, at + 2);
        for (qsizetype i = 0; i < (record.length - 6) / 6; ++i) {
            Set(numbers, U16(stream, at), first + static_cast<uint32_t>(i), RkNumber(U32(stream, at + 6 + 6 * i)));
        }
        return true;
    }
    default: return true;
    }
}

// The name of a sheet record: a count of characters, a flag byte, then one or two bytes each.
bool SheetName(const QByteArray& stream, const Record& record, QString& name)
{
    const qsizetype count = static_cast<uint8_t>(stream[record.at + 6]);
    const bool wide = (stream[record.at + 7] & 1) != 0;
    const qsizetype start = record.at + 8;
    if (count * (wide ? 2 : 1) > record.length - 8) return false;
    name = wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(stream.constData() + start), count)
                : QString::fromLatin1(stream.constData() + start, count);
    return true;
}

}  // namespace

bool XlsCellNumbers::Open(const QByteArray& stream, QString& error)
{
    *this = XlsCellNumbers();
    stream_ = stream;
    qsizetype offset = 0;
    Record record;
    if (!NextRecord(stream, offset, record) || record.id != kBof || record.length < 4) {
        error = QStringLiteral("工作簿流不以 BOF 记录开头");
        return false;
    }
    if (U16(stream, record.at) != kBiff8) return true;
    while (NextRecord(stream, offset, record)) {
        if (record.id == kEof) return true;
        if (record.id == kFilePass) {
            error = QStringLiteral("工作簿已加密");
            return false;
        }
        if (record.id == kDateMode && record.length >= 2) date1904_ = U16(stream, record.at) == 1;
        if (record.id == kBoundSheet) {
            Sheet sheet;
            if (record.length < 8 || !SheetName(stream, record, sheet.name)) {
                error = QStringLiteral("工作表记录的长度不对");
                return false;
            }
            sheet.offset = U32(stream, record.at);
            sheets_.push_back(std::move(sheet));
        }
    }
    error = QStringLiteral("工作簿流被截断");
    return false;
}

QStringList XlsCellNumbers::SheetNames() const
{
    QStringList names;
    for (const Sheet& sheet : sheets_) names.append(sheet.name);
    return names;
}

bool XlsCellNumbers::Read(const QString& sheet, std::map<uint64_t, double>& numbers, QString& error) const
{
    const Sheet* found = nullptr;
    for (const Sheet& candidate : sheets_) {
        if (found == nullptr && candidate.name.compare(sheet, Qt::CaseInsensitive) == 0) found = &candidate;
    }
    if (found == nullptr) return true;
    qsizetype offset = found->offset;
    Record record;
    if (offset >= stream_.size() || !NextRecord(stream_, offset, record) || record.id != kBof) {
        error = QStringLiteral("工作表“%1”的位置不对").arg(sheet);
        return false;
    }
    // Charts embedded in the sheet are streams of their own, between a BOF and an EOF record.
    int depth = 1;
    while (NextRecord(stream_, offset, record)) {
        if (record.id == kBof) ++depth;
        if (record.id == kEof && --depth == 0) return true;
        if (depth == 1 && !TakeCellRecord(stream_, record, numbers)) {
            error = QStringLiteral("工作表“%1”中单元格记录的长度不对").arg(sheet);
            return false;
        }
    }
    error = QStringLiteral("工作表“%1”被截断").arg(sheet);
    return false;
}

}  // namespace morvak
