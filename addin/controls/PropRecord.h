#pragma once
// One row of a property list: a name and its value, both as shown.

#include <QString>

namespace morvak {

struct PropRecord {
    QString name;
    QString value;
};

}  // namespace morvak
