/*
 * Holds the library-wide module state: the lock count that CanUnloadNow tests, the per-user flag,
 * and one class factory. The per-user flag is set by Install from its command line before
 * registering or unregistering. The class factory is made on the first GetClassObject for the
 * add-in's class and kept for the library's life. Registration runs the class step before the type
 * library step, and a failed install is undone by unregistering.
 */
#include "addin/com/CQDKProAddinModule.h"

#include "addin/com/AddinClassFactory.h"
#include "addin/com/AddinRegistrar.h"
#include "addin/com/QDKProAddinLib.h"
#include "platform/SharedLibrary.h"

#include <new>

namespace morvak {

namespace {

// "user" without regard to case, and nothing after it.
bool IsUserCommandLine(const char16_t* commandLine)
{
    if (commandLine == nullptr) return false;
    static constexpr char16_t kUser[] = u"user";
    // "USER" matches, while "users" fails at index 4 because "s" is not the NUL. A shorter text
    // stops at its own NUL, which differs from a letter.
    for (int i = 0; i < 5; ++i) {  // the four letters and the terminating NUL
        char16_t c = commandLine[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != kUser[i]) return false;
    }
    return true;
}

}  // namespace

CQDKProAddinModule::CQDKProAddinModule() : initialised_(true) {}

CQDKProAddinModule& CQDKProAddinModule::Instance()
{
    static CQDKProAddinModule module;
    return module;
}

QString CQDKProAddinModule::LibraryPath()
{
    // The address of this function locates the loaded file that holds this code.
    return LoadedFileOf(reinterpret_cast<const void*>(&CQDKProAddinModule::LibraryPath));
}

HRESULT CQDKProAddinModule::GetClassObject(const char* classId, const char* iid, void** out)
{
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!initialised_) return E_UNEXPECTED;
    if (!SameInterfaceId(classId, kAddinClassId)) return CLASS_E_CLASSNOTAVAILABLE;
    {
        const std::lock_guard<std::mutex> lock(factoryMutex_);
        // The mutex keeps two threads from making two factories, and a failed allocation leaves
        // the pointer null for a later try.
        if (factory_ == nullptr) factory_ = new (std::nothrow) AddinClassFactory();
    }
    if (factory_ == nullptr) return E_OUTOFMEMORY;
    // The factory's QueryInterface adds the reference the caller receives.
    return factory_->QueryInterface(iid, out);
}

HRESULT CQDKProAddinModule::CanUnloadNow() const
{
    return locks_.load() == 0 ? S_OK : S_FALSE;
}

HRESULT CQDKProAddinModule::RegisterServer() const
{
    // The module's own script writes nothing; then the class and its type library.
    const AddinRegistrar registrar(LibraryPath(), PerUser());
    const HRESULT result = registrar.RegisterClass();
    if (Failed(result)) return result;
    return registrar.RegisterTypeLibrary();
}

HRESULT CQDKProAddinModule::UnregisterServer() const
{
    const AddinRegistrar registrar(LibraryPath(), PerUser());
    const HRESULT classResult = registrar.UnregisterClass();
    // Both steps run even when the first fails, and a class-step failure is the one reported.
    const HRESULT libraryResult = registrar.UnregisterTypeLibrary();
    return Failed(classResult) ? classResult : libraryResult;
}

HRESULT CQDKProAddinModule::Install(bool install, const char16_t* commandLine)
{
    if (IsUserCommandLine(commandLine)) SetPerUser();
    if (!install) return UnregisterServer();
    const HRESULT result = RegisterServer();
    if (Failed(result)) {
        UnregisterServer();  // undoes a partial registration
        return result;
    }
    return S_OK;
}

}  // namespace morvak
