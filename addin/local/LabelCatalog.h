#pragma once
// The user label library one level deep as the JSON reply of the local interface:
//   {"data": [{"FName": category, "FLabels": [{"FName": label, "FPath": path}, ...]}, ...],
//    "msg": "success", "ret": 0}
// Categories are the folders directly below the library folder that hold labels of their own, in
// collation order, each with its labels in the same order. Deeper folders and labels lying in the
// library folder itself are not listed; a missing library gives an empty "data".

#include <QString>
#include <string>
#include <vector>

#include "ui/LabelLibrary.h"

namespace morvak {

// A category directly below a library folder, with its labels (name → path) in collation order.
struct LabelCategory {
    QString name;
    QString path;
    LibraryNameMap labels;
};

// The categories directly below folder that hold labels of their own, in collation order.
std::vector<LabelCategory> ListLabelCategories(const QString& folder);

// The reply written in the styled layout (raw UTF-8).
std::string LabelCatalog(const QString& userLabelsFolder);

}  // namespace morvak
