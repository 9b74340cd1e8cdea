#pragma once
// One row of a label list: the number drawn over its picture, a title and a subtitle. The label's
// path and category folder travel with it for the list's owner.

#include <QString>

namespace morvak {

struct ListRecord {
    int number = 0;
    QString title;
    QString subtitle;
    QString path;
    QString folder;
};

}  // namespace morvak
