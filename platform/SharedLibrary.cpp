#include "platform/SharedLibrary.h"

#include <QFile>
#include <dlfcn.h>

namespace morvak {

SharedLibrary::~SharedLibrary()
{
    Free();
}

bool SharedLibrary::Load(const QString& absolutePath)
{
    Free();
    error_.clear();
    if (!absolutePath.startsWith(QLatin1Char('/'))) {
        error_ = QStringLiteral("not an absolute path: %1").arg(absolutePath);
        return false;
    }
    handle_ = dlopen(QFile::encodeName(absolutePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = dlerror();
        error_ = reason != nullptr ? QString::fromLocal8Bit(reason) : absolutePath;
        return false;
    }
    return true;
}

void SharedLibrary::Free()
{
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
}

void* SharedLibrary::Symbol(const char* name) const
{
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

QString LoadedFileOf(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
    return QFile::decodeName(info.dli_fname);
}

}  // namespace morvak
