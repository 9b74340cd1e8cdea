#pragma once
// A file-size limit for tests of failed writes.

#include <cstdint>

namespace qdktest {

// While it lives, files of this process may grow to `bytes` only (soft RLIMIT_FSIZE) and SIGXFSZ is
// ignored, so a write past the limit fails with EFBIG; applies to root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    uint64_t savedLimit_ = 0;
    void (*savedHandler_)(int) = nullptr;
};

}  // namespace qdktest
