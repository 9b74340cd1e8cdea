#pragma once
// The compare relations of query-solution conditions: their texts (stored in solution files as
// they are), which field types offer which, and which need a set or no value.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace morvak {

namespace Relation {
inline constexpr const char16_t* kEqual = u"等于";
inline constexpr const char16_t* kNotEqual = u"不等于";
inline constexpr const char16_t* kGreater = u"大于";
inline constexpr const char16_t* kGreaterOrEqual = u"大于或等于";
inline constexpr const char16_t* kLess = u"小于";
inline constexpr const char16_t* kLessOrEqual = u"小于或等于";
inline constexpr const char16_t* kContains = u"包含";
inline constexpr const char16_t* kNotContains = u"不包含";
inline constexpr const char16_t* kInSet = u"包含在集合内";
inline constexpr const char16_t* kNotInSet = u"不包含在集合内";
inline constexpr const char16_t* kIsNull = u"为空";
inline constexpr const char16_t* kIsNotNull = u"不为空";
}  // namespace Relation

// The relations a field of that ADO type code offers, in the order the dialog lists them:
// numeric, date and boolean types the six comparisons, text types equal, not equal and the two
// "contains", a GUID (72) only equal and not equal; each then the set and null relations. Any
// other code offers none.
QStringList RelationsForFieldType(int32_t type);

// "包含在集合内" and "不包含在集合内": the value is a set (ValueSet.h).
bool IsSetRelation(const QString& relation);
// "为空" and "不为空": no value.
bool IsNullRelation(const QString& relation);

}  // namespace morvak
