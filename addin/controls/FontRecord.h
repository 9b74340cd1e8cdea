#pragma once
// One row of a font list: a family name.

#include <QString>

namespace morvak {

struct FontRecord {
    QString name;
};

}  // namespace morvak
