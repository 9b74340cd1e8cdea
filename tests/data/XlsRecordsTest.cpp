// The cell numbers of .xls workbook records, over streams built here record by record: each
// record form of a number, and damaged streams giving a reason instead of a number.
#include <gtest/gtest.h>

#include <QtEndian>
#include <bit>
#include <cmath>
#include <limits>

#include "data/XlsCellNumbers.h"

namespace xls_records_test {

using namespace morvak;

namespace {

// Writes the value low byte first, the byte order of every field in the streams built here; U32
// and F64 do the same for four and eight bytes.
QByteArray U16(uint16_t value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray U32(uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray F64(double value)
{
    QByteArray bytes(8, '\0');
    // bit_cast keeps the double's bit pattern, so F64(0.25) stores the number itself and not a
    // converted integer.
    qToLittleEndian(std::bit_cast<uint64_t>(value), bytes.data());
    return bytes;
}

QByteArray Record(uint16_t id, const QByteArray& data)
{
    // The header is the id, then the data length, two bytes each; the length is cast to 16 bits,
    // so the data must stay under 65536 bytes for the header to match.
    return U16(id) + U16(static_cast<uint16_t>(data.size())) + data;
}

QByteArray Cell(uint16_t row, uint16_t column)
{
    // Row and column, then a fixed third field of 15 that Cell always writes.
    return U16(row) + U16(column) + U16(15);
}

QByteArray Bof(uint16_t kind)
{
    // kind picks the substream: Stream opens the globals with 5, the sheets here use 0x10, and the
    // embedded chart in the first test uses 0x20.
    return Record(0x0809, U16(0x0600) + U16(kind) + QByteArray(12, '\0'));
}

const QByteArray kEof = Record(0x000A, {});

// Globals with the 1904 date system and one sheet "数据" (its name in two-byte characters),
// followed by that sheet's records.
QByteArray Stream(const QByteArray& sheetRecords)
{
    const QByteArray name = QByteArray("\x70\x65\x6E\x63", 4);  // 数据 in UTF-16LE
    const QByteArray head = Bof(5) + Record(0x0022, U16(1));
    const QByteArray sheetEntry = U16(0) + QByteArray(1, 2) + QByteArray(1, 1) + name;
    // The offset at which sheetRecords begin. head is 20 + 6 = 26 bytes. The sheet entry record
    // adds its 4-byte header, the 4-byte offset and the 8-byte entry, and kEof adds 4, so sheetAt
    // is 46.
    const qsizetype sheetAt = head.size() + 4 + 4 + sheetEntry.size() + kEof.size();
    return head + Record(0x0085, U32(static_cast<uint32_t>(sheetAt)) + sheetEntry) + kEof + sheetRecords;
}

}  // namespace

TEST(XlsRecords, EveryRecordFormGivesItsNumber)
{
    // Row 2's RK value has both low bits set, an integer divided by 100: 123456 / 100 gives
    // 1234.56. The multiple-value record at row 4 covers columns 1 to 2, and -8 is stored as -32
    // with the integer flag, so its value bits hold -8. Row 7 sits inside the chart's substream
    // and must not count. Row 8 comes after the chart's end record and still belongs to the sheet.
    // Row 9 has no record at all.
    const QByteArray sheet = Bof(0x10) + Record(0x0203, Cell(0, 0) + F64(45356.5449652778)) +
                             Record(0x027E, Cell(1, 0) + U32((45356u << 2) | 2)) +   // integer
                             Record(0x027E, Cell(2, 0) + U32((123456u << 2) | 3)) +  // integer / 100
                             Record(0x027E, Cell(3, 0) + U32(0x40E62590)) +          // double 45356.5
                             Record(0x00BD, U16(4) + U16(1) + U16(15) + U32((7u << 2) | 2) + U16(15) +
                                                U32(static_cast<uint32_t>(-8 * 4) | 2) + U16(2)) +
                             Record(0x0006, Cell(5, 0) + F64(0.25) + U16(0) + U32(0) + U16(0)) +
                             Record(0x0006, Cell(6, 0) + QByteArray("\x01\0\x01\0\0\0\xFF\xFF", 8) + U16(0) + U32(0)) +
                             Bof(0x20) + Record(0x0203, Cell(7, 0) + F64(9)) + kEof +  // an embedded chart
                             Record(0x0203, Cell(8, 0) + F64(-1)) + kEof;
    XlsCellNumbers numbers;
    QString error;
    ASSERT_TRUE(numbers.Open(Stream(sheet), error)) << error.toStdString();
    EXPECT_TRUE(numbers.Date1904());
    // NaN stands for "no number", and every wanted entry starts as NaN. Read must leave it there
    // wherever it finds no number.
    const double none = std::numeric_limits<double>::quiet_NaN();
    const struct {
        uint32_t row, column;
        double number;
    } cells[] = {{0, 0, 45356.5449652778},
                 {1, 0, 45356},
                 {2, 0, 1234.56},
                 {3, 0, 45356.5},
                 {4, 1, 7},
                 {4, 2, -8},
                 {5, 0, 0.25},
                 {6, 0, none},
                 {7, 0, none},
                 {8, 0, -1},
                 {9, 0, none}};
    std::map<uint64_t, double> wanted;
    for (const auto& cell : cells) wanted[XlsCellNumbers::Key(cell.row, cell.column)] = none;
    ASSERT_TRUE(numbers.Read(QStringLiteral("数据"), wanted, error)) << error.toStdString();
    for (const auto& cell : cells) {
        const double got = wanted[XlsCellNumbers::Key(cell.row, cell.column)];
        // NaN never equals itself, so the cells that should have no number are checked with isnan
        // and not with EXPECT_DOUBLE_EQ.
        if (std::isnan(cell.number)) {
            EXPECT_TRUE(std::isnan(got)) << cell.row << "," << cell.column << ": " << got;
        } else {
            EXPECT_DOUBLE_EQ(got, cell.number) << cell.row << "," << cell.column;
        }
    }
}

TEST(XlsRecords, DamagedStreamsGiveAReason)
{
    // One number cell in one sheet. Each case below either cuts this stream or builds its own, and
    // is matched by a fragment of its message.
    const QByteArray sheet = Bof(0x10) + Record(0x0203, Cell(0, 0) + F64(1)) + kEof;
    const QByteArray whole = Stream(sheet);
    // "globals cut" keeps 30 bytes, 4 past the 26-byte head, which ends inside the sheet entry
    // record. "sheet cut" drops 6 bytes, more than the 4-byte kEof, so it reaches into the number
    // record. "sheet past the end" still points at offset 46, the stream's whole length.
    const struct {
        const char* what;
        QByteArray stream;
        const char* reason;
    } cases[] = {
        {"empty", QByteArray(), "BOF"},
        {"globals cut", whole.left(30), "截断"},
        {"sheet cut", whole.left(whole.size() - 6), "截断"},
        {"sheet past the end", Stream({}), "位置"},
        {"short number", Stream(Bof(0x10) + Record(0x0203, Cell(0, 0)) + kEof), "长度"},
        {"ragged MULRK", Stream(Bof(0x10) + Record(0x00BD, Cell(0, 0) + U32(2)) + kEof), "长度"},
        {"name past its record", whole.left(4 + 16 + 6) + Record(0x0085, U32(0) + U16(0) + QByteArray("\x09\x01", 2)),
         "长度"},
        {"encrypted", Bof(5) + Record(0x002F, U16(0)) + kEof, "加密"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XlsCellNumbers numbers;
        QString error;
        std::map<uint64_t, double> wanted = {{XlsCellNumbers::Key(0, 0), 0}};
        // The && short-circuits, so Read never runs on a stream that Open rejects, and error holds
        // the message of whichever step failed.
        EXPECT_FALSE(numbers.Open(c.stream, error) && numbers.Read(QStringLiteral("数据"), wanted, error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    }
}

}  // namespace xls_records_test
