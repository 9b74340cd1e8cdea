#include "addin/local/LocalDesignerPictures.h"

#include <QtGlobal>
#include <algorithm>
#include <iterator>

// Q_INIT_RESOURCE declares its function in the enclosing namespace, so it runs from here.
static void InitDesignerResources()
{
    Q_INIT_RESOURCE(designer);
}

namespace morvak::designerpictures {

namespace {

// Every button and box, in the order of their pictures: four ids each from kButtonBase.
constexpr int32_t kButtons[] = {100, 101, 102, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115,
                                201, 202, 203, 204, 205, 206, 209, 210, 211, 220,
                                0,   1,   2,   3,   4,   5,   300, 301, 320, 321, 322, 323, 340, 341, 342, 343,
                                kLeftToggle, kRightToggle};
constexpr uint32_t kButtonBase = 16100;
// Three ids per tool from kToolBase.
constexpr uint32_t kToolBase = 16400;
constexpr int32_t kTools = 11;

}  // namespace

ButtonPictures PicturesOf(int32_t id)
{
    const auto* found = std::find(std::begin(kButtons), std::end(kButtons), id);
    if (found == std::end(kButtons)) return {};
    const uint32_t base = kButtonBase + 4 * static_cast<uint32_t>(found - std::begin(kButtons));
    return {base, base + 1, base + 2, base + 3};
}

ToolPictures ToolPicturesOf(int32_t index)
{
    if (index < 0 || index >= kTools) return {};
    const uint32_t base = kToolBase + 3 * static_cast<uint32_t>(index);
    return {base, base + 1, base + 2};
}

void LoadDesignerPictures()
{
    static const bool loaded = (InitDesignerResources(), true);
    (void)loaded;
}

}  // namespace morvak::designerpictures
