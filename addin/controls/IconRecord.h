#pragma once
// One item of a picture or outline grid: the key its picture is kept under, and the file it came
// from, which the adapter carries for its owner.

#include <QString>

namespace morvak {

struct IconRecord {
    QString key;
    QString path;
};

}  // namespace morvak
