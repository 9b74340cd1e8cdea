#pragma once
// Makes objects of one class; each server lock keeps the library loaded.

#include "addin/com/ComUnknown.h"

namespace morvak {

class ComClassFactory : public ComUnknown {
public:
    static constexpr const char* kIid = "{00000001-0000-0000-C000-000000000046}";
    // A new object asked for iid; out null on failure. Inside an outer object only IUnknown may be
    // asked for (else CLASS_E_NOAGGREGATION), and out is the inner unknown.
    virtual HRESULT CreateInstance(ComUnknown* outer, const char* iid, void** out) = 0;
    virtual HRESULT LockServer(bool lock) = 0;
};

}  // namespace morvak
