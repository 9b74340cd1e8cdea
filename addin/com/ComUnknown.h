#pragma once
// The base of the add-in's component interfaces: reference counting and asking an object for
// another of its interfaces by identifier. Identifiers are GUID texts in braces, compared
// without regard to case. Objects delete themselves on their last Release.

#include "platform/ComResult.h"

#include <cstdint>
#include <strings.h>

namespace morvak {

inline bool SameInterfaceId(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && strcasecmp(a, b) == 0;
}

class ComUnknown {
public:
    static constexpr const char* kIid = "{00000000-0000-0000-C000-000000000046}";

    // Puts an added reference to the interface into out, or null with E_NOINTERFACE.
    virtual HRESULT QueryInterface(const char* iid, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~ComUnknown() = default;
};

// Asks object for interface T; null when object is null or lacks it.
template <typename T>
T* QueryAs(ComUnknown* object)
{
    void* out = nullptr;
    if (object == nullptr || Failed(object->QueryInterface(T::kIid, &out))) return nullptr;
    return static_cast<T*>(out);
}

}  // namespace morvak
