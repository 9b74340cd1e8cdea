#pragma once
// Data sources reached through unixODBC. Text goes to and from the driver as UTF-8 through the
// narrow API. Handles are owned by objects and freed on every path: a cursor keeps the
// connection alive until its statement is freed.

#include <QStringList>
#include <memory>
#include <vector>

#include "data/DbBackend.h"

namespace morvak {

class OdbcBackend : public DbBackend, public std::enable_shared_from_this<OdbcBackend> {
public:
    // Connects without prompting, the login limited to loginTimeoutSeconds. Null with the driver
    // manager's or driver's diagnostics in error, each as "[SQLSTATE]" and its text.
    static std::shared_ptr<OdbcBackend> Connect(const QString& connectionString, int loginTimeoutSeconds,
                                                int queryTimeoutSeconds, QString& error);
    ~OdbcBackend() override;

    // The drivers and data source names the driver manager knows (odbcinst.ini, the user's and the
    // system's odbc.ini), in its order. False with a message when the environment cannot be made.
    struct DataSourceName {
        QString name;
        QString description;  // the driver the data source uses
    };
    static bool ListDrivers(QStringList& drivers, QString& error);
    static bool ListDataSources(std::vector<DataSourceName>& sources, QString& error);

    bool ListTables(std::vector<DbTable>& tables, QString& error) override;
    std::unique_ptr<DbCursor> Execute(const QString& sql, const std::vector<DbParameter>& parameters,
                                      QString& error) override;
    // The driver's SQL_IDENTIFIER_QUOTE_CHAR; the standard double quote when it reports none.
    QString IdentifierQuote() override;

    struct Handles;

private:
    OdbcBackend();

    std::unique_ptr<Handles> handles_;
    int queryTimeoutSeconds_ = 0;
};

}  // namespace morvak
