#pragma once
// The add-in library loaded as the spreadsheet program loads it: a copy in a scratch
// folder with a data root of the test's own, with its exports looked up.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <dlfcn.h>

#include "addin/com/ComClassFactory.h"
#include "addin/com/IDTExtensibility2.h"
#include "addin/com/IQDKProAddinCtrl.h"
#include "addin/com/IRibbonExtensibility.h"
#include "addin/com/QDKProAddinLib.h"
#include "tests/app/ScratchUser.h"

namespace addintest {

using morvak::HRESULT;

class AddinLibraryTest : public ::testing::Test {
protected:
    using CanUnloadNow = HRESULT (*)();
    using GetClassObject = HRESULT (*)(const char*, const char*, void**);
    using Register = HRESULT (*)();
    using Install = HRESULT (*)(int, const char16_t*);

    void SetUp() override
    {
        libraryPath = user.Path("QDKProAddin.so");
        ASSERT_TRUE(QDir().mkpath(user.Root()));  // the data root, which holds the add-in's ini
        // A copy, so that each test loads a library of its own even in one process.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QDK_ADDIN_LIBRARY), libraryPath));
        handle = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        canUnloadNow = reinterpret_cast<CanUnloadNow>(dlsym(handle, "DllCanUnloadNow"));
        getClassObject = reinterpret_cast<GetClassObject>(dlsym(handle, "DllGetClassObject"));
        registerServer = reinterpret_cast<Register>(dlsym(handle, "DllRegisterServer"));
        unregisterServer = reinterpret_cast<Register>(dlsym(handle, "DllUnregisterServer"));
        install = reinterpret_cast<Install>(dlsym(handle, "DllInstall"));
        typeLibrary = static_cast<const char*>(dlsym(handle, "QDKTypeLibrary"));
        ASSERT_TRUE(canUnloadNow && getClassObject && registerServer && unregisterServer && install && typeLibrary);
    }

    // A new add-in object through the class factory, asked for T.
    template <typename T>
    T* Create()
    {
        void* factory = nullptr;
        EXPECT_EQ(getClassObject(morvak::kAddinClassId, morvak::ComClassFactory::kIid, &factory), morvak::S_OK);
        if (factory == nullptr) return nullptr;
        void* object = nullptr;
        auto* classFactory = static_cast<morvak::ComClassFactory*>(factory);
        EXPECT_EQ(classFactory->CreateInstance(nullptr, T::kIid, &object), morvak::S_OK);
        classFactory->Release();
        return static_cast<T*>(object);
    }

    // The library stays loaded for the rest of the process: its objects may still be referenced.
    qdktest::ScratchUser user;
    QString libraryPath;
    void* handle = nullptr;
    CanUnloadNow canUnloadNow = nullptr;
    GetClassObject getClassObject = nullptr;
    Register registerServer = nullptr;
    Register unregisterServer = nullptr;
    Install install = nullptr;
    const char* typeLibrary = nullptr;
};

}  // namespace addintest
