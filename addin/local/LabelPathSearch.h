#pragma once
// The local designer's label search: the labels of a path list whose names hold a word, letter
// case counting, as list records numbered from 1 in the order of the list. A label's name is the
// text between the path's last "/" and its extension (the last four characters); its category
// folder is the path before the last "/". Paths without a folder or without a name are skipped.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "addin/controls/ListRecord.h"

namespace morvak {

std::vector<std::unique_ptr<ListRecord>> SearchLabelPaths(const QStringList& labelPaths, const QString& word);

}  // namespace morvak
