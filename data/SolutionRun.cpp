/*
 * Runs a data set's query, filtered by a solution's conditions, and turns its rows into print
 * data. Start clears all state from an earlier run, runs the command and maps label data fields to
 * result columns. ReadRecords then walks the remaining rows of that same recordset, so it has to
 * follow a successful Start.
 */
#include "data/SolutionRun.h"

#include <QDateTime>

#include "data/PrintDataWriter.h"
#include "data/SolutionQuery.h"
#include "data/VariantToDisplayText.h"

namespace morvak {

bool SolutionRun::Start(const QString& connectionText, const QString& dataSetSql, const QuerySolution& solution,
                        const QMap<QString, QString>& binding)
{
    // Cleared first so that a Start which fails leaves no rows: Empty() is then true and
    // ReadRecords writes no record.
    rows_.reset();
    parameters_.clear();
    resolved_.clear();
    error_.clear();
    // QMap::insert replaces an existing key, so of two parameters with the same name the later
    // value is kept.
    for (const SolutionParameter& parameter : solution.parameters) parameters_.insert(parameter.name, parameter.value);

    if (!connection_.Open(connectionText)) {
        error_ = connection_.LastError();
        return false;
    }
    const QString alias = SolutionQueryAlias(QDateTime::currentSecsSinceEpoch());
    // The conditions name their fields through the alias, which is the name the wrapped query gets
    // in the command text.
    const SolutionWhere where = BuildSolutionWhere(solution.conditions, connection_.IdentifierQuote(), alias);
    commandText_ = SolutionCommandText(dataSetSql, alias, where.text);
    rows_ = connection_.Execute(commandText_, where.parameters);
    if (!rows_) {
        error_ = connection_.LastError();
        return false;
    }
    for (auto pair = binding.cbegin(); pair != binding.cend(); ++pair) {
        if (parameters_.contains(pair.value())) continue;
        const int column = rows_->ColumnIndex(pair.value());
        if (column >= 0) resolved_.insert(pair.key(), column);
    }
    return true;
}

bool SolutionRun::ReadRecords(std::string& printData)
{
    PrintDataWriter records;
    // Having BindingResolved in the loop condition stops the walk before the first row when no
    // binding pair found a column.
    for (; rows_ && !rows_->IsEOF() && BindingResolved(); rows_->MoveNext()) {
        const int record = records.AddRecord();
        for (auto parameter = parameters_.cbegin(); parameter != parameters_.cend(); ++parameter)
            records.SetText(record, parameter.key(), parameter.value());
        for (auto field = resolved_.cbegin(); field != resolved_.cend(); ++field) {
            QString text;
            VariantToDisplayText(rows_->Value(field.value()), text);
            records.SetText(record, field.key(), text);
        }
    }
    if (rows_ && !rows_->LastError().isEmpty()) {
        error_ = rows_->LastError();
        return false;
    }
    printData = records.Text();
    return true;
}

}  // namespace morvak
