#pragma once
// Completing a QSaveFile. Qt 6.4's commit() renames the temporary file over the target even when
// writing out its buffer failed (a full disk, a file-size limit), which would replace a good file
// by a cut one. CommitSaveFile flushes first and, when that fails, removes the temporary file and
// leaves the target as it was.

class QSaveFile;

// True when every byte written to the open file reached the disk and it replaced the target.
bool CommitSaveFile(QSaveFile& file);
