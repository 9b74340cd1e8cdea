#pragma once
// One shared Lua function of the script-function library.

#include <QList>
#include <QString>

namespace morvak {

struct FuncInfo {
    QString id;      // local: the full path of its file; online: the service's FID; empty: not stored yet
    QString name;    // the global function the text defines
    QString desc;
    QString detail;  // the Lua text
    bool operator==(const FuncInfo&) const = default;
};

using FuncInfoList = QList<FuncInfo>;

}  // namespace morvak
