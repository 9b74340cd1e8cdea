// The add-in library's entry points: the five a component server exports, and its type library.

#include "addin/com/CQDKProAddinModule.h"
#include "addin/com/QDKProAddinLib.h"

using morvak::CQDKProAddinModule;
using morvak::HRESULT;

extern "C" {

extern const char QDKTypeLibrary[];
// Read from the file by the add-in manager (its own section) and found by name in a loaded library.
__attribute__((used, section(".qdk_typelib"))) const char QDKTypeLibrary[] = QDK_ADDIN_TYPE_LIBRARY;

HRESULT DllCanUnloadNow()
{
    return CQDKProAddinModule::Instance().CanUnloadNow();
}

HRESULT DllGetClassObject(const char* classId, const char* iid, void** out)
{
    return CQDKProAddinModule::Instance().GetClassObject(classId, iid, out);
}

HRESULT DllRegisterServer()
{
    return CQDKProAddinModule::Instance().RegisterServer();
}

HRESULT DllUnregisterServer()
{
    return CQDKProAddinModule::Instance().UnregisterServer();
}

HRESULT DllInstall(int install, const char16_t* commandLine)
{
    return CQDKProAddinModule::Instance().Install(install != 0, commandLine);
}

}  // extern "C"
