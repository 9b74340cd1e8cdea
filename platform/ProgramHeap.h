#pragma once
// The heap a program takes at its start: with mimalloc linked (qdk_program_heap in CMake), its
// regions from then on are advised for huge pages; otherwise nothing changes.

#ifdef QDK_MIMALLOC
#include <mimalloc.h>
#endif

namespace morvak {

inline void UseProgramHeap()
{
#ifdef QDK_MIMALLOC
    mi_option_enable(mi_option_large_os_pages);
#endif
}

}  // namespace morvak
