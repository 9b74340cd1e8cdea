#pragma once
// The choices of a field entered from a drop-down list, as a single-line text element keeps them:
// {"items": [{"text": shown, "value": what the record receives}, …]} in display order.

#include <QString>
#include <vector>

namespace morvak {

struct ComboInputItem {
    QString text;
    QString value;  // may be empty
};

class ComboInputDefinition {
public:
    // The entries of a definition text. Only an object root (or null) with an "items" array (or
    // null) has any; an entry counts when it is an object whose "text" and "value" are both
    // strings. Other entries and keys are left out; text that is not JSON gives no entries.
    static ComboInputDefinition Read(const QString& definition);
    // Exactly the "items" array in the styled JSON layout, each entry's "text" before its "value".
    QString Write() const;

    std::vector<ComboInputItem> items;
};

}  // namespace morvak
