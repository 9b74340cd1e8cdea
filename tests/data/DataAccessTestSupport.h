#pragma once
// Readable failure output for the data-access tests.

#include <QString>
#include <ostream>

#include "data/DbTypes.h"

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace morvak {

inline void PrintTo(const DbColumn& column, std::ostream* os)
{
    *os << column.name.toStdString() << ':' << column.type;
}

}  // namespace morvak
