#pragma once
// Where labels live in the library, and path tests that go by whole path components.

#include <QString>
#include <cstdint>

namespace morvak {

// <data root>/Files/UserLabels, without a trailing "/".
QString UserLabelFolder();

// Whether path names something below folder: after cleaning both, folder's components are a leading
// part of path's, and path has at least one more ("…/UserLabelsOld/x" is not below "…/UserLabels").
bool IsInsideFolder(const QString& path, const QString& folder);

// Replaces every occurrence of oldText in path that starts and ends at a component boundary (the
// path's ends or a "/") by newText; returns how many were replaced. An empty oldText replaces nothing.
int32_t ReplacePathComponents(QString& path, const QString& oldText, const QString& newText);

}  // namespace morvak
