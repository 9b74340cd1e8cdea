#pragma once
// What the properties pane needs of the active label document: its design surface, selecting an
// element, rebuilding the pane's page and repainting its views.

#include <cstdint>

namespace morvak {

class UIBaseCanvas;

class PropertiesDocument {
public:
    virtual ~PropertiesDocument() = default;

    virtual UIBaseCanvas& Canvas() = 0;
    // Selects the element with that id (none for an id no element has) and shows its page again.
    virtual void SelectElementById(int32_t id) = 0;
    // Shows the page of the element selected last, or the paper's.
    virtual void OnPropertiesChanged() = 0;
    virtual void UpdateAllViews() = 0;
};

}  // namespace morvak
