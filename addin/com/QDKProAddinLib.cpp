/*
 * Parses the embedded type library text on the first call and returns that single parsed result on
 * every call.
 */
#include "addin/com/QDKProAddinLib.h"

namespace morvak {

const TypeLibraryInfo& AddinTypeLibrary()
{
    static const TypeLibraryInfo info = [] {
        TypeLibraryInfo parsed;
        ParseTypeLibrary(QDK_ADDIN_TYPE_LIBRARY, parsed);
        return parsed;
    }();
    return info;
}

}  // namespace morvak
