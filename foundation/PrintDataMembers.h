#pragma once
// Reserved member names of print data records (UTF-8, compared byte for byte) and their bounds.
// Producers may write the copies and serial copies; the other members are set by readers or by
// the designer and overwrite whatever a record holds under the same name.

#include <cstdint>

namespace morvak {

// Identical copies of a record: a JSON integer or a strict decimal string, clamped at print time.
inline constexpr char kCopiesMember[] = "$打印份数$";
inline constexpr int32_t kMinCopies = 1;
inline constexpr int32_t kMaxCopies = 999;

// Serial copies: the record is repeated, each repeat with serial numbers of its own.
inline constexpr char kSerialCopiesMember[] = "$流水份数$";
// Most records one record expands into through its serial copies.
inline constexpr int32_t kMaxSerialRecords = 10000;
// Number of a serial copy within its record's expansion, 1-based.
inline constexpr char kSerialPageMember[] = "$流水页码$";

// Position of a record in the final printed list, 1-based, and the length of that list.
inline constexpr char kPageMember[] = "$页码$";
inline constexpr char kTotalPagesMember[] = "$总页数$";

// 1 in the designer's sample records; absent in print data.
inline constexpr char kDesignModeMember[] = "$设计模式$";

// Record number (1..n) of data entered for a label that binds no data field.
inline constexpr char kRowNumberMember[] = "#";

}  // namespace morvak
