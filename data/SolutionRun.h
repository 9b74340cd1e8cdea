#pragma once
// One run of a query solution: the data set's query, filtered by the solution's conditions, run
// on the data set's data link; its rows become print data keyed by the label's data-field names.
// Model code: the caller asks the user and shows the errors.
//
//   SolutionRun run;
//   if (!run.Start(connectionText, sql, solution, binding)) return Show(run.Error());
//   if (!run.BindingResolved() && !Ask(...)) return;
//   if (run.Empty()) return Show("查询不到相关数据！");
//   std::string printData;
//   if (!run.ReadRecords(printData)) return Show(run.Error());

#include <QMap>
#include <QString>
#include <memory>
#include <string>

#include "data/DbConnection.h"
#include "data/QuerySolution.h"

namespace morvak {

class SolutionRun {
public:
    // Opens the connection text, runs "SELECT * FROM (sql) as t_Temp<now>" with the conditions
    // (SolutionQuery.h; field names qualified with the alias) and resolves the binding (label data
    // field → data-set field): a pair counts when its data-set field is not the name of a
    // parameter and a result column has that name. False with Error() when the data source
    // refuses.
    bool Start(const QString& connectionText, const QString& dataSetSql, const QuerySolution& solution,
               const QMap<QString, QString>& binding);

    // The command text of the last Start.
    const QString& CommandText() const { return commandText_; }
    // Whether at least one data field of the binding found its column.
    bool BindingResolved() const { return !resolved_.isEmpty(); }
    // Whether the result has no row.
    bool Empty() const { return !rows_ || rows_->IsEOF(); }

    // Every remaining row as one record: the parameters (a later one of the same name counts) and
    // each resolved data field, all as strings, cells by VariantToDisplayText. No record at all
    // when the binding resolved nothing. False with Error() when a row cannot be read.
    bool ReadRecords(std::string& printData);

    const QString& Error() const { return error_; }

private:
    DbConnection connection_;
    std::unique_ptr<DbRecordset> rows_;
    QMap<QString, QString> parameters_;  // name → value
    QMap<QString, int> resolved_;        // label data field → result column
    QString commandText_;
    QString error_;
};

}  // namespace morvak
