#include "data/CompareRelations.h"

namespace morvak {

namespace {

bool IsOrderedType(int32_t type)
{
    return (type >= 2 && type <= 7) || type == 11 || type == 14 || (type >= 16 && type <= 21) || type == 131 ||
           (type >= 133 && type <= 135);
}

bool IsTextType(int32_t type)
{
    return type == 8 || (type >= 200 && type <= 203);
}

constexpr int32_t kGuidType = 72;

QString Text(const char16_t* relation)
{
    return QString::fromUtf16(relation);
}

}  // namespace

QStringList RelationsForFieldType(int32_t type)
{
    QStringList relations;
    if (IsOrderedType(type)) {
        relations = {Text(Relation::kEqual),          Text(Relation::kNotEqual), Text(Relation::kGreater),
                     Text(Relation::kGreaterOrEqual), Text(Relation::kLess),     Text(Relation::kLessOrEqual)};
    } else if (IsTextType(type)) {
        relations = {Text(Relation::kEqual), Text(Relation::kNotEqual), Text(Relation::kContains),
                     Text(Relation::kNotContains)};
    } else if (type == kGuidType) {
        relations = {Text(Relation::kEqual), Text(Relation::kNotEqual)};
    } else {
        return relations;
    }
    relations << Text(Relation::kInSet) << Text(Relation::kNotInSet) << Text(Relation::kIsNull)
              << Text(Relation::kIsNotNull);
    return relations;
}

bool IsSetRelation(const QString& relation)
{
    return relation == QStringView(Relation::kInSet) || relation == QStringView(Relation::kNotInSet);
}

bool IsNullRelation(const QString& relation)
{
    return relation == QStringView(Relation::kIsNull) || relation == QStringView(Relation::kIsNotNull);
}

}  // namespace morvak
