/*
 * Reads the major, minor and build numbers from build-defined macros.
 */
#include "app/shell/AppVersion.h"

namespace morvak {

AppVersion ProgramVersion()
{
    return {QDK_PRO_VERSION_MAJOR, QDK_PRO_VERSION_MINOR, QDK_PRO_BUILD_NUMBER};
}

}  // namespace morvak
