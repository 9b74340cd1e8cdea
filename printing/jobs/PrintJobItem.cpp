/*
 * Hands out a list of items in order, each as a copy.
 */
#include "printing/jobs/PrintJobItem.h"

#include <memory>

namespace morvak {

PrintJobItemSource PrintJobItemsOf(std::vector<PrintJobItem> items)
{
    auto list = std::make_shared<std::vector<PrintJobItem>>(std::move(items));
    // The list is shared, but each copy of the source counts on its own.
    return [list, next = size_t{0}](PrintJobItem& item) mutable {
        if (next >= list->size()) return false;
        item = (*list)[next++];
        return true;
    };
}

}  // namespace morvak
