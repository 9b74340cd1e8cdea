#pragma once
// The class factory of the add-in object. The module keeps one reference for the library's
// life; every further reference locks the module, so a caller holding the factory keeps the
// library loaded.

#include "addin/com/ComClassFactory.h"

#include <atomic>

namespace morvak {

class AddinClassFactory final : public ComClassFactory {
public:
    AddinClassFactory() = default;

    HRESULT QueryInterface(const char* iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT CreateInstance(ComUnknown* outer, const char* iid, void** out) override;
    HRESULT LockServer(bool lock) override;

private:
    std::atomic<uint32_t> refs_{1};
};

}  // namespace morvak
