#pragma once
// Plain types of the data-access layer: result columns, query parameters and table entries.

#include <QString>
#include <cstdint>

#include "data/DbValue.h"

namespace morvak {

// One result column: its name as the data source reports it and its ADO type code (AdoTypes.h).
struct DbColumn {
    QString name;
    int32_t type = 0;

    bool operator==(const DbColumn&) const = default;
};

// The value of one "?" of a command: a text and the ADO type code of the field it is compared with.
struct DbParameter {
    int32_t type = 0;
    QString value;

    // The value as bound: integer codes (2, 3, 16–21) whose text is a whole number give a 64-bit
    // integer, real and currency codes (4, 5, 6) whose text is a number give a double, the boolean
    // code (11) gives true/false for "1"/"0"/"true"/"false" (any case); every other value stays
    // text, for the database to compare or refuse (so "%5%" for LIKE works on any column).
    DbValue BoundValue() const;
};

// name quoted as an SQL identifier with the data source's quote: the closing quote (the same, or
// "]" after "[") doubled inside, so no name can end the identifier early.
QString QuoteSqlIdentifier(const QString& name, const QString& quote);

// One entry of a connection's table list; type is "TABLE", "VIEW", "SYSTEM TABLE", "SYSTEM VIEW"
// or another text the driver reports.
struct DbTable {
    QString name;
    QString type;
};

// Which tables a table list shows.
enum class DbTableFilter : int32_t { System = -1, All = 0, User = 1 };

// User: "TABLE" and "VIEW"; System: "SYSTEM TABLE" and "SYSTEM VIEW"; All: every type. Case is ignored.
bool TablePassesFilter(DbTableFilter filter, const QString& type);

}  // namespace morvak
