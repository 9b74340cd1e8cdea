#pragma once
// The program's PNG pictures by resource id (":/res/<id>"); null when missing.

#include "ui/ResourceTable.h"

namespace morvak {

inline QImage LoadPngBitmap(uint32_t id)
{
    return LoadPngResource(id);
}

}  // namespace morvak
