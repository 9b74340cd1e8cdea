#pragma once
// One database cell value, tagged with the OLE automation type codes that data sources and the
// data dialogs use (3 = 32-bit integer, 8 = text, 14 = decimal …). A value always holds its data
// itself; the by-reference and array flags survive only as a type code without data.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <variant>

namespace morvak {

// An exact decimal: a 96-bit unsigned magnitude (hi:lo) divided by 10^scale, with a sign.
struct DbDecimal {
    uint32_t hi = 0;
    uint64_t lo = 0;
    uint8_t scale = 0;
    bool negative = false;

    bool operator==(const DbDecimal&) const = default;
};

class DbValue {
public:
    enum Type : uint16_t {
        Empty = 0,
        Null = 1,
        I2 = 2,
        I4 = 3,
        R4 = 4,
        R8 = 5,
        Currency = 6,  // 64-bit integer in units of 1/10000
        Date = 7,      // days since 1899-12-30, the fraction being the time of day
        Text = 8,
        Bool = 11,
        Variant = 12,
        Decimal = 14,
        I1 = 16,
        UI1 = 17,
        UI2 = 18,
        UI4 = 19,
        I8 = 20,
        UI8 = 21,
        Int = 22,
        UInt = 23,
        Blob = 65,
        Stream = 66,
        ArrayFlag = 0x2000,
        ByRefFlag = 0x4000,
    };

    DbValue() = default;  // Empty

    static DbValue MakeNull();
    // type: I1, I2, I4, Int or I8.
    static DbValue FromInt(int64_t value, Type type = I4);
    // type: UI1, UI2, UI4, UInt or UI8.
    static DbValue FromUInt(uint64_t value, Type type = UI4);
    // type: R4 (the value is rounded to single precision) or R8.
    static DbValue FromReal(double value, Type type = R8);
    static DbValue FromCurrency(int64_t tenThousandths);
    static DbValue FromDate(double days);
    static DbValue FromText(const QString& text);
    static DbValue FromBool(bool value);
    static DbValue FromDecimal(const DbDecimal& value);
    // type: Blob or Stream.
    static DbValue FromBytes(const QByteArray& bytes, Type type = Blob);
    // A value of any other type code (by reference, arrays, …): the code alone.
    static DbValue OfType(uint16_t type);

    uint16_t GetType() const { return type_; }
    bool IsNull() const { return type_ == Empty || type_ == Null; }

    // The data as stored; the default of each for a value holding other data.
    int64_t IntValue() const;
    uint64_t UIntValue() const;
    double RealValue() const;  // R4, R8 and Date
    QString TextValue() const;
    bool BoolValue() const;
    DbDecimal DecimalValue() const;
    QByteArray Bytes() const;

    bool operator==(const DbValue&) const = default;

private:
    using Data = std::variant<std::monostate, int64_t, uint64_t, double, bool, QString, DbDecimal, QByteArray>;

    DbValue(uint16_t type, Data data) : type_(type), data_(std::move(data)) {}

    uint16_t type_ = Empty;
    Data data_;
};

}  // namespace morvak
