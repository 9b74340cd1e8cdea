#pragma once
// The designer's application base: the quick-entry plug-in "QDKDataPrint.so" from the program's
// own folder and the call into it.

#include "platform/SharedLibrary.h"

#include <QString>
#include <cstdint>

namespace morvak {

class CQDKClientApp {
public:
    static constexpr char kQuickEntryFile[] = "QDKDataPrint.so";
    static constexpr char kQuickEntryName[] = "SetDllFormPRec";
    // The plug-in's entry point: the window id, then the label path, the label name and the
    // fields JSON in the ANSI code page. 0 means done.
    using SetDllFormPRecFn = int32_t (*)(int32_t* window, const char* labelPath, const char* labelName,
                                         const char* fieldsJson);

    CQDKClientApp() = default;
    virtual ~CQDKClientApp() = default;
    CQDKClientApp(const CQDKClientApp&) = delete;
    CQDKClientApp& operator=(const CQDKClientApp&) = delete;

    // Loads <folder>/QDKDataPrint.so and looks up SetDllFormPRec. When either is missing the
    // library is freed and the user told "快速录入插件加载失败！"; false.
    bool LoadQuickEntryPlugin(const QString& folder);
    bool QuickEntryLoaded() const { return setDllFormPRec_ != nullptr; }
    // Where the first call looks for the plug-in; nothing is loaded at start.
    void SetQuickEntryFolder(const QString& folder) { quickEntryFolder_ = folder; }

    // Hands a label and its fields to the plug-in, loading it first when a folder was set and it is
    // not loaded yet: 1 when it answered 0, else 0 after telling the user why in one message
    // ("QDKDataPrint.so 装载失败！", a character the ANSI code page cannot hold, the plug-in's code).
    int32_t CallSetDllFormPRec(int32_t window, const QString& labelPath, const QString& labelName,
                               const QString& fieldsJson);

    // Frees the plug-in.
    virtual int ExitInstance();

private:
    // LoadQuickEntryPlugin without telling the user.
    bool TryLoadQuickEntryPlugin(const QString& folder);

    SharedLibrary quickEntry_;
    QString quickEntryFolder_;
    SetDllFormPRecFn setDllFormPRec_ = nullptr;
};

}  // namespace morvak
