#pragma once
// A query solution: a named filter over a label's data set, as conditions and extra parameters.

#include <QString>
#include <cstdint>
#include <vector>

namespace morvak {

// One condition row: brackets, field, relation (CompareRelations.h), value, connector.
struct SolutionCondition {
    QString leftBracket;  // "", "(" … "(((("
    QString field;        // data-set field name
    QString relation;
    QString value;          // a set relation's value is a set text (ValueSet.h); empty for the null relations
    QString rightBracket;   // "", ")" … "))))"
    QString connector;      // "", "与" (and), "或" (or)
    int32_t fieldType = 0;  // the field's ADO type code

    bool operator==(const SolutionCondition&) const = default;
};

// An extra parameter: a print-record member every record of the run carries.
struct SolutionParameter {
    QString name;
    QString value;

    bool operator==(const SolutionParameter&) const = default;
};

struct QuerySolution {
    std::vector<SolutionCondition> conditions;
    std::vector<SolutionParameter> parameters;

    bool operator==(const QuerySolution&) const = default;
};

}  // namespace morvak
