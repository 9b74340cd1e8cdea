#pragma once
// The user label folder, and renames that go by whole path components.

#include <QString>
#include <cstdint>

namespace morvak {

// <data root>/Files/UserLabels, without a trailing "/".
QString UserLabelFolder();

// Replaces every occurrence of oldText in path that starts and ends at a component boundary (the
// path's ends or a "/") by newText; returns how many were replaced. An empty oldText replaces nothing.
int32_t ReplacePathComponents(QString& path, const QString& oldText, const QString& newText);

}  // namespace morvak
