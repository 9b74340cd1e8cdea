#include "platform/NarvoAddinState.h"

namespace morvak {

NarvoAddinState& NarvoAddinState::Instance()
{
    static NarvoAddinState state;
    return state;
}

void NarvoAddinState::Load(const QString& folder)
{
    Unload();
    if (!library_.Load(folder + QLatin1Char('/') + QLatin1String(kFileName))) return;
    entry_ = library_.Symbol(kEntryName);
    if (entry_ == nullptr) {
        library_.Free();
        return;
    }
    loaded_ = 1;
}

void NarvoAddinState::Unload()
{
    library_.Free();
    entry_ = nullptr;
    loaded_ = 0;
}

}  // namespace morvak
