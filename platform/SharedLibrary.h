#pragma once
// A shared library loaded with dlopen from an absolute path (never through the search path or
// the working folder), freed when the object goes.

#include <QString>

namespace morvak {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Loads the file (resolving every symbol now). A relative path is refused. Frees what was
    // loaded before. False with Error() saying why.
    bool Load(const QString& absolutePath);
    // Frees the library; the symbols found in it become invalid.
    void Free();

    bool IsLoaded() const { return handle_ != nullptr; }
    // The address of an exported symbol; null when it is missing or nothing is loaded.
    void* Symbol(const char* name) const;
    const QString& Error() const { return error_; }

private:
    void* handle_ = nullptr;
    QString error_;
};

// The full path of the loaded file (program or shared library) that holds address; empty when no
// loaded file does.
QString LoadedFileOf(const void* address);

}  // namespace morvak
