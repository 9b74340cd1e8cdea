/*
 * Binds a font item to its record and shows the family name as its tooltip.
 */
#include "addin/controls/FontAdapter.h"

namespace morvak {

void FontAdapter::Bind(UIFontItem& item, FontRecord& record, int /*index*/)
{
    item.record = &record;
    item.tooltip = record.name;
}

}  // namespace morvak
