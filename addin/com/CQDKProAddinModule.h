#pragma once
// The add-in library's one module object: the lock count that keeps the library loaded (one per
// live object, per server lock and per outside reference to the class factory), the per-user
// registration flag, the cached class factory and the registration of the library.

#include "platform/ComResult.h"

#include <QString>
#include <atomic>
#include <mutex>

namespace morvak {

class ComClassFactory;

class CQDKProAddinModule {
public:
    static CQDKProAddinModule& Instance();

    bool Initialised() const { return initialised_; }
    void Lock() { ++locks_; }
    void Unlock() { --locks_; }
    int32_t LockCount() const { return locks_.load(); }

    // Set by DllInstall with "user"; never cleared. While set, class keys go to the user's files.
    void SetPerUser() { perUser_ = true; }
    bool PerUser() const { return perUser_.load(); }

    // Full path of the library this code was loaded from.
    static QString LibraryPath();

    HRESULT GetClassObject(const char* classId, const char* iid, void** out);
    HRESULT CanUnloadNow() const;
    HRESULT RegisterServer() const;
    HRESULT UnregisterServer() const;
    HRESULT Install(bool install, const char16_t* commandLine);

private:
    CQDKProAddinModule();

    bool initialised_ = false;
    std::atomic<int32_t> locks_{0};
    std::atomic<bool> perUser_{false};
    std::mutex factoryMutex_;
    ComClassFactory* factory_ = nullptr;  // created once, kept for the library's life
};

}  // namespace morvak
