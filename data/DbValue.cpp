/*
 * Builds DbValues through named factories, each of which pairs a type code with one variant
 * alternative. Accessors read them back, giving the stored alternative or a default-constructed
 * one. The code and the alternative are independent, so several codes share int64_t, double or
 * QByteArray, and an accessor never checks the code.
 */
#include "data/DbValue.h"

namespace morvak {

namespace {

template <typename T, typename Data>
T Get(const Data& data)
{
    // get_if yields null when the variant holds another alternative. So IntValue on a Text value
    // gives 0 instead of throwing.
    const T* value = std::get_if<T>(&data);
    return value != nullptr ? *value : T();
}

}  // namespace

DbValue DbValue::MakeNull()
{
    return DbValue(Null, std::monostate());
}

DbValue DbValue::FromInt(int64_t value, Type type)
{
    return DbValue(type, value);
}

DbValue DbValue::FromUInt(uint64_t value, Type type)
{
    return DbValue(type, value);
}

DbValue DbValue::FromReal(double value, Type type)
{
    // The round trip through float stores what a single-precision column holds. For example, 0.1
    // as R4 becomes 0.100000001490116…, and operator== then compares those values.
    return DbValue(type, type == R4 ? static_cast<double>(static_cast<float>(value)) : value);
}

DbValue DbValue::FromCurrency(int64_t tenThousandths)
{
    // Currency shares the int64_t alternative with the integer codes, so IntValue returns it in
    // ten-thousandths: 1.5 is 15000.
    return DbValue(Currency, tenThousandths);
}

DbValue DbValue::FromDate(double days)
{
    // Stored as a double, so RealValue reads a Date back as its day count.
    return DbValue(Date, days);
}

DbValue DbValue::FromText(const QString& text)
{
    return DbValue(Text, text);
}

DbValue DbValue::FromBool(bool value)
{
    return DbValue(Bool, value);
}

DbValue DbValue::FromDecimal(const DbDecimal& value)
{
    return DbValue(Decimal, value);
}

DbValue DbValue::FromBytes(const QByteArray& bytes, Type type)
{
    return DbValue(type, bytes);
}

DbValue DbValue::OfType(uint16_t type)
{
    // monostate data means every accessor gives its default for such a value. Two values are equal
    // only when their codes match too.
    return DbValue(type, std::monostate());
}

int64_t DbValue::IntValue() const
{
    return Get<int64_t>(data_);
}

uint64_t DbValue::UIntValue() const
{
    return Get<uint64_t>(data_);
}

double DbValue::RealValue() const
{
    return Get<double>(data_);
}

QString DbValue::TextValue() const
{
    return Get<QString>(data_);
}

bool DbValue::BoolValue() const
{
    return Get<bool>(data_);
}

DbDecimal DbValue::DecimalValue() const
{
    return Get<DbDecimal>(data_);
}

QByteArray DbValue::Bytes() const
{
    return Get<QByteArray>(data_);
}

}  // namespace morvak
