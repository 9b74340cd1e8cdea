#pragma once
// Label files on disk: a copy that gets a new label id, and reading only the label id.

#include <QString>

namespace morvak {

// Copies a label file, giving the copy a new GUID as its label id (the 50 bytes at file offset
// 72; nothing else changes). False when the source cannot be read or fails the header checks, or
// the destination exists or cannot be written. The copy is written beside the destination and
// renamed into place without replacing anything, so that a failure never leaves a partial file.
bool CopyLabelWithNewId(const QString& source, const QString& destination);

// The label id of a label file from its first 208 bytes. False, `labelId` unchanged, for a file
// shorter than 208 bytes or one that fails the header checks against its size.
bool ReadLabelId(const QString& path, QString& labelId);

}  // namespace morvak
