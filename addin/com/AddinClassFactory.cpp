/*
 * Implements reference counting, interface lookup and object creation for the add-in's class
 * factory. The count starts at 1 for the module's own reference. Rising to 2 locks the module and
 * falling back to 1 unlocks it, so the module stays locked while any caller holds the factory.
 * CreateInstance builds a new control object and hands out the requested interface through that
 * object's inner unknown.
 */
#include "addin/com/AddinClassFactory.h"

#include "addin/com/CQDKProAddinCtrl.h"
#include "addin/com/CQDKProAddinModule.h"

#include <new>

namespace morvak {

HRESULT AddinClassFactory::QueryInterface(const char* iid, void** out)
{
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!SameInterfaceId(iid, ComUnknown::kIid) && !SameInterfaceId(iid, ComClassFactory::kIid)) return E_NOINTERFACE;
    AddRef();
    *out = static_cast<ComClassFactory*>(this);
    return S_OK;
}

uint32_t AddinClassFactory::AddRef()
{
    // Only the step from 1 to 2 takes the module lock; higher counts share that one lock.
    const uint32_t refs = ++refs_;
    if (refs == 2) CQDKProAddinModule::Instance().Lock();
    return refs;
}

uint32_t AddinClassFactory::Release()
{
    // The module's own reference is never given back.
    uint32_t refs = refs_.load();
    // The compare-and-swap loop never lowers the count below 1, the module's own reference, and
    // leaves refs holding the value from before the decrement. For example, 2 becomes 1 and
    // unlocks the module, while a count of 1 stays unchanged and 1 is returned.
    while (refs > 1 && !refs_.compare_exchange_weak(refs, refs - 1)) {
    }
    if (refs == 2) CQDKProAddinModule::Instance().Unlock();
    return refs > 1 ? refs - 1 : 1;
}

HRESULT AddinClassFactory::CreateInstance(ComUnknown* outer, const char* iid, void** out)
{
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // An aggregating object asks for the inner unknown only.
    if (outer != nullptr && !SameInterfaceId(iid, ComUnknown::kIid)) return CLASS_E_NOAGGREGATION;
    auto* object = new (std::nothrow) CQDKProAddinCtrl(outer);
    if (object == nullptr) return E_OUTOFMEMORY;
    ComUnknown* inner = object->Inner();
    // The temporary reference keeps the new object alive across QueryInterface, and the Release
    // after it balances this one, so only what QueryInterface handed out remains.
    inner->AddRef();
    const HRESULT result = inner->QueryInterface(iid, out);
    inner->Release();
    return result;
}

HRESULT AddinClassFactory::LockServer(bool lock)
{
    if (lock) CQDKProAddinModule::Instance().Lock();
    else CQDKProAddinModule::Instance().Unlock();
    return S_OK;
}

}  // namespace morvak
