#include "foundation/FileErrorText.h"

#include <cerrno>
#include <cstring>

namespace morvak {

QString FileErrorText(int error)
{
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("磁盘空间不足");
        case EROFS:
            return QStringLiteral("文件夹只读");
        case EACCES:
        case EPERM:
            return QStringLiteral("没有写入权限");
        case ENOENT:
        case ENOTDIR:
        case ESTALE:
            return QStringLiteral("文件夹不存在");
        case EFBIG:
            return QStringLiteral("文件过大");
        case EIO:
            return QStringLiteral("磁盘读写错误");
        case EEXIST:
            return QStringLiteral("文件已存在");
        case 0:
            return QStringLiteral("未知错误");
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

}  // namespace morvak
