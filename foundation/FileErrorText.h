#pragma once
// Why a file could not be made or written, as a short text for the user, from errno's value.

#include <QString>

namespace morvak {

// "磁盘空间不足" for ENOSPC, "文件夹只读" for EROFS, …; the system's own text for the rarer ones.
QString FileErrorText(int error);

}  // namespace morvak
