/*
 * Converts parameter texts into typed bound values according to their ADO type code, filters
 * table-list entries by type text, and quotes identifiers. BoundValue tries the one parser its
 * code selects and falls back to text whenever the code has no parser or the text does not parse.
 */
#include "data/DbTypes.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <string>

#include "data/AdoTypes.h"

namespace morvak {

namespace {

bool IsIntegerCode(int32_t type)
{
    // The range check takes in the whole run of codes from adTinyInt to adUnsignedBigInt, signed
    // and unsigned alike; every one of them becomes a signed 64-bit value.
    return type == adSmallInt || type == adInteger || (type >= adTinyInt && type <= adUnsignedBigInt);
}

bool IsRealCode(int32_t type)
{
    return type == adSingle || type == adDouble || type == adCurrency;
}

bool ParseInt64(const QString& text, int64_t& value)
{
    const std::string ascii = text.trimmed().toStdString();
    if (ascii.empty()) return false;
    // from_chars refuses a leading '+', so it is skipped here. A lone "+" then leaves begin equal
    // to end, and from_chars fails.
    const char* begin = ascii.data() + (ascii[0] == '+' ? 1 : 0);
    const char* end = ascii.data() + ascii.size();
    const auto result = std::from_chars(begin, end, value);
    // Requiring ptr == end refuses trailing text, so "12abc" fails. A number beyond int64_t fails
    // through ec as well.
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseReal(const QString& text, double& value)
{
    // The pattern admits only plain decimal and exponent forms, so "inf", "nan" and hex never
    // reach from_chars. The pattern has already fixed the whole text, so no end check follows.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch()) return false;
    const std::string ascii = trimmed.toStdString();
    // ascii cannot be empty here, because the pattern needs at least one digit.
    const char* begin = ascii.data() + (ascii[0] == '+' ? 1 : 0);
    const auto result = std::from_chars(begin, ascii.data() + ascii.size(), value);
    return result.ec == std::errc() && std::isfinite(value);
}

}  // namespace

DbValue DbParameter::BoundValue() const
{
    if (IsIntegerCode(type)) {
        int64_t number = 0;
        if (ParseInt64(value, number)) return DbValue::FromInt(number, DbValue::I8);
    } else if (IsRealCode(type)) {
        double number = 0;
        if (ParseReal(value, number)) return DbValue::FromReal(number);
    } else if (type == adBoolean) {
        const QString word = value.trimmed().toLower();
        // The comparison runs on the trimmed, lower-cased text, so " TRUE " binds as true. Any
        // other word, such as "yes", falls through to text.
        if (word == QLatin1String("1") || word == QLatin1String("true")) return DbValue::FromBool(true);
        if (word == QLatin1String("0") || word == QLatin1String("false")) return DbValue::FromBool(false);
    }
    // Reached for codes without a parser and for texts their parser refused. For example, integer
    // code 3 with "12.5" is bound as the text "12.5".
    return DbValue::FromText(value);
}

bool TablePassesFilter(DbTableFilter filter, const QString& type)
{
    const auto is = [&type](const char* name) { return type.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    switch (filter) {
    case DbTableFilter::User: return is("TABLE") || is("VIEW");
    case DbTableFilter::System: return is("SYSTEM TABLE") || is("SYSTEM VIEW");
    case DbTableFilter::All: return true;
    }
    // Reached only for a filter value outside the three enumerators, such as one cast from another
    // integer.
    return false;
}

QString QuoteSqlIdentifier(const QString& name, const QString& quote)
{
    // Only "[" has a different closing quote. With an empty quote nothing is escaped and the name
    // comes back bare. Example: a]b with "[" gives [a]]b].
    const QString close = quote == QLatin1String("[") ? QStringLiteral("]") : quote;
    QString escaped = name;
    if (!close.isEmpty()) escaped.replace(close, close + close);
    return quote + escaped + close;
}

}  // namespace morvak
