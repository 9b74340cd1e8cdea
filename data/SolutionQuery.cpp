#include "data/SolutionQuery.h"

#include "data/CompareRelations.h"
#include "data/ValueSet.h"

namespace morvak {

namespace {

// What a relation appends after the field name, and how its value becomes parameters.
enum class ValueKind { None, Plain, Pattern, Set };

struct RelationSql {
    const char16_t* relation;
    const char* sql;
    ValueKind value;
};

const RelationSql kRelationSql[] = {
    {Relation::kEqual, " = ?", ValueKind::Plain},
    {Relation::kNotEqual, " <> ?", ValueKind::Plain},
    {Relation::kGreater, " > ?", ValueKind::Plain},
    {Relation::kGreaterOrEqual, " >= ?", ValueKind::Plain},
    {Relation::kLess, " < ?", ValueKind::Plain},
    {Relation::kLessOrEqual, " <= ?", ValueKind::Plain},
    {Relation::kContains, " LIKE ?", ValueKind::Pattern},
    {Relation::kNotContains, " NOT LIKE ?", ValueKind::Pattern},
    {Relation::kInSet, " IN (", ValueKind::Set},
    {Relation::kNotInSet, " NOT IN (", ValueKind::Set},
    {Relation::kIsNull, " IS NULL ", ValueKind::None},
    {Relation::kIsNotNull, " IS NOT NULL", ValueKind::None},
};

const RelationSql* FindRelation(const QString& relation)
{
    for (const RelationSql& entry : kRelationSql)
        if (relation == QStringView(entry.relation)) return &entry;
    return nullptr;
}

void AppendRelation(const SolutionCondition& row, SolutionWhere& where)
{
    const RelationSql* entry = FindRelation(row.relation);
    if (entry == nullptr) return;
    where.text += QLatin1String(entry->sql);
    switch (entry->value) {
    case ValueKind::None:
        break;
    case ValueKind::Plain:
        where.parameters.push_back({row.fieldType, row.value});
        break;
    case ValueKind::Pattern:
        where.parameters.push_back({row.fieldType, QLatin1Char('%') + row.value + QLatin1Char('%')});
        break;
    case ValueKind::Set: {
        QStringList elements;
        ParseValueSet(row.value, elements);
        for (qsizetype i = 0; i < elements.size(); ++i) {
            where.text += i == 0 ? QLatin1String("?") : QLatin1String(",?");
            where.parameters.push_back({row.fieldType, elements[i]});
        }
        where.text += QLatin1Char(')');
        break;
    }
    }
}

// Only the bracket characters of a bracket text reach the statement.
QString Brackets(const QString& text, QChar bracket)
{
    return QString(text.count(bracket), bracket);
}

QString Connector(const QString& connector)
{
    if (connector == QStringView(u"与")) return QStringLiteral(" AND ");
    if (connector == QStringView(u"或")) return QStringLiteral(" OR ");
    return QString();
}

}  // namespace

SolutionWhere BuildSolutionWhere(const std::vector<SolutionCondition>& conditions, const QString& identifierQuote,
                                 const QString& qualifier)
{
    SolutionWhere where;
    if (conditions.empty()) return where;
    where.text = QStringLiteral(" WHERE ");
    for (const SolutionCondition& row : conditions) {
        where.text += Brackets(row.leftBracket, QLatin1Char('('));
        if (!qualifier.isEmpty()) where.text += qualifier + QLatin1Char('.');
        where.text += QuoteSqlIdentifier(row.field, identifierQuote);
        AppendRelation(row, where);
        where.text += Brackets(row.rightBracket, QLatin1Char(')'));
        where.text += Connector(row.connector);
    }
    return where;
}

QString SolutionQueryAlias(qint64 secondsSinceEpoch)
{
    return QStringLiteral("t_Temp") + QString::number(secondsSinceEpoch);
}

QString SolutionCommandText(const QString& dataSetSql, const QString& alias, const QString& whereText)
{
    return QStringLiteral("SELECT * FROM (") + dataSetSql + QStringLiteral(") as ") + alias + whereText;
}

}  // namespace morvak
