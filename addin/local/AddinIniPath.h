#pragma once
// Where the add-in keeps its settings: its own ini in the data root the designer uses, named after
// the add-in library's file, so that the two programs share the label library and logs but never
// each other's print targets.

#include <QString>

namespace morvak {

// <data root>/<library file name>.ini ("…/QDKProAddin.so.ini"); empty when libraryPath names no
// file.
QString AddinIniPath(const QString& libraryPath);

// The section of the add-in's own settings in that ini, and its key of the label file chosen for
// printing.
inline const QString kAddinIniSection = QStringLiteral("QDKProAddin");
inline const QString kLabelPathKey = QStringLiteral("LabelPath");

}  // namespace morvak
