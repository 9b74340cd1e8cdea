#pragma once
// The graphics of a job's elements kept from one label to the next: for each element, the printer
// bytes an encoder last made of its picture, with the inputs they came from. An element whose inputs
// are the same again (a text not bound to a field, or bound to one that keeps its value) takes the
// kept bytes instead of being rasterised and encoded again, so the stream stays the same byte for
// byte. Owned by the print context, which empties it when it loads a label; one slot an element, so
// it holds no more than the label does.

#include <string>
#include <unordered_map>

#include "platform/Geometry.h"

namespace morvak {

class KeptGraphics {
public:
    struct Graphic {
        std::string bytes;  // empty: the element gave nothing to print
        Point offset;       // where the picture lies relative to the element's corner
    };

    // The graphic kept for element when it was made from the same inputs; else make() (returning a
    // Graphic), kept in its place.
    template <class Make>
    const Graphic& Get(const void* element, const std::string& inputs, Make make)
    {
        Slot& slot = slots_[element];
        if (!slot.made || slot.inputs != inputs) {
            slot.graphic = make();
            slot.inputs = inputs;
            slot.made = true;
        }
        return slot.graphic;
    }

    void Clear() { slots_.clear(); }
    size_t Count() const { return slots_.size(); }

private:
    struct Slot {
        std::string inputs;
        Graphic graphic;
        bool made = false;
    };
    std::unordered_map<const void*, Slot> slots_;
};

}  // namespace morvak
