#pragma once
// The SQL of a query-solution run, built from the conditions alone: the WHERE text with one "?"
// per value and the parameter list in the order of the marks, each with its condition's field
// type. Field names are quoted identifiers, so no name can change the statement; values only ever
// travel as parameters.

#include <QString>
#include <vector>

#include "data/DbTypes.h"
#include "data/QuerySolution.h"

namespace morvak {

struct SolutionWhere {
    QString text;  // "" without conditions, else " WHERE " and the conditions
    std::vector<DbParameter> parameters;
};

// Row by row: the left bracket's "(" characters, the field (qualifier + "." + the quoted name, or the quoted name
// alone when qualifier is empty), the relation's SQL with its parameters, the right bracket's ")" characters and
// " AND " for "与" or " OR " for "或". Relations: " = ?", " <> ?", " > ?", " >= ?", " < ?", " <= ?",
// " LIKE ?" and " NOT LIKE ?" (the value between "%" signs), " IN (?,?…)" and " NOT IN (…)" (one
// mark per distinct element of the set, in the order of first occurrence; "()" for a value that
// is no set or has no string), " IS NULL " and " IS NOT NULL" (no parameter); an unknown relation
// adds nothing. Brackets are not checked: the data source reports what does not parse.
SolutionWhere BuildSolutionWhere(const std::vector<SolutionCondition>& conditions, const QString& identifierQuote,
                                 const QString& qualifier = QString());

// The alias of the data set's query in one run: "t_Temp" + seconds since 1970.
QString SolutionQueryAlias(qint64 secondsSinceEpoch);

// "SELECT * FROM (" + data-set SQL + ") as " + alias + WHERE text. The SQL runs as it would on its
// own: one ";" that ends it is dropped, and a "--" comment at its end is ended with a newline.
// Strings and quoted names ('…', "…", `…`, […]) and comments are read as SQL reads them.
QString SolutionCommandText(const QString& dataSetSql, const QString& alias, const QString& whereText);

}  // namespace morvak
