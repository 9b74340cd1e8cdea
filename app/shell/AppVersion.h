#pragma once
// The program's version: major, minor and build number, fixed by the build.

#include <cstdint>

namespace morvak {

struct AppVersion {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t build = 0;
};

AppVersion ProgramVersion();

}  // namespace morvak
