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

// Past the closing quote of the quoted text (string or name) that starts at `start`; the end of
// the text when it is never closed. A doubled quote reads as two quoted texts in a row.
qsizetype SkipQuoted(const QString& sql, qsizetype start)
{
    const QChar close = sql[start] == QLatin1Char('[') ? QLatin1Char(']') : sql[start];
    const qsizetype at = sql.indexOf(close, start + 1);
    return at < 0 ? sql.size() : at + 1;
}

// Where a statement's own text ends (past its last character outside comments and blanks),
// whether that character is a ";" of the statement, and whether a "--" comment runs to the end of
// the text.
struct StatementEnd {
    qsizetype end = 0;
    bool semicolon = false;
    bool inLineComment = false;
};

StatementEnd FindStatementEnd(const QString& sql)
{
    StatementEnd found;
    const auto startsWith = [&sql](qsizetype at, const char* two) {
        return at + 1 < sql.size() && sql[at] == QLatin1Char(two[0]) && sql[at + 1] == QLatin1Char(two[1]);
    };
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (startsWith(i, "--")) {
            const qsizetype newline = sql.indexOf(QLatin1Char('\n'), i);
            found.inLineComment = newline < 0;
            i = newline < 0 ? sql.size() : newline + 1;
        } else if (startsWith(i, "/*")) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? sql.size() : close + 2;
        } else if (c.isSpace()) {
            ++i;
        } else {
            const bool quoted = QStringView(u"'\"`[").contains(c);
            i = quoted ? SkipQuoted(sql, i) : i + 1;
            found.end = i;
            found.semicolon = c == QLatin1Char(';');
        }
    }
    return found;
}

// The data set's SQL as it may stand inside brackets: without one ";" that ends it, and with a
// "--" comment at its end ended, so that the closing bracket is not part of it.
QString SubquerySql(const QString& sql)
{
    const StatementEnd statement = FindStatementEnd(sql);
    QString text = sql;
    if (statement.semicolon) text.remove(statement.end - 1, 1);
    if (statement.inLineComment) text += QLatin1Char('\n');
    return text;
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
    return QStringLiteral("SELECT * FROM (") + SubquerySql(dataSetSql) + QStringLiteral(") as ") + alias + whereText;
}

}  // namespace morvak
