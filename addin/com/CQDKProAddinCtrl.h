#pragma once
// The add-in object the spreadsheet program creates: it connects to the host, gives the ribbon
// (or, for version "11.0", a menu of five buttons), the ribbon's pictures and the five commands,
// and keeps what the commands share: the host, the add-in's folder, its ini file and the chosen
// label. A host that fails a call ends what the object was doing without effect. Made inside an
// outer object (aggregated), its interfaces count references on the outer object and only its
// inner unknown owns it.

#include "addin/com/AddinCommandHandler.h"
#include "addin/com/IDTExtensibility2.h"
#include "addin/com/IQDKProAddinCtrl.h"
#include "addin/com/IRibbonExtensibility.h"
#include "addin/com/ISupportErrorInfo.h"
#include "addin/com/SheetHost.h"

#include <array>
#include <atomic>

namespace morvak {

class CQDKProAddinCtrl final : public IQDKProAddinCtrl,
                               public ISupportErrorInfo,
                               public IDTExtensibility2,
                               public IRibbonExtensibility {
public:
    explicit CQDKProAddinCtrl(ComUnknown* outer = nullptr);
    CQDKProAddinCtrl(const CQDKProAddinCtrl&) = delete;
    CQDKProAddinCtrl& operator=(const CQDKProAddinCtrl&) = delete;

    HRESULT QueryInterface(const char* iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    // The unknown that owns the object: its reference count and its own interfaces.
    ComUnknown* Inner() { return &inner_; }

    HRESULT GetIDsOfNames(const QString& name, int32_t* dispId) override;
    HRESULT Invoke(int32_t dispId, ComUnknown* ribbonControl) override;
    HRESULT PrintLine(ComUnknown* ribbonControl) override;
    HRESULT PrintPage(ComUnknown* ribbonControl) override;
    HRESULT PrintSelect(ComUnknown* ribbonControl) override;
    HRESULT PrintConfig(ComUnknown* ribbonControl) override;
    HRESULT DesignLabel(ComUnknown* ribbonControl) override;
    HRESULT GetImage(const QString* imageId, QByteArray* picture) override;
    QString AddinFolder() const override { return addinFolder_; }
    QString IniPath() const override { return iniPath_; }
    QString LabelPath() const override { return labelPath_; }
    void SetCommandHandler(AddinCommandHandler* handler) override;

    HRESULT InterfaceSupportsErrorInfo(const char* iid) override;

    HRESULT OnConnection(ComUnknown* application, int32_t connectMode, ComUnknown* addinInstance,
                         void* custom) override;
    HRESULT OnDisconnection(int32_t removeMode, void* custom) override;
    HRESULT OnAddInsUpdate(void* custom) override;
    HRESULT OnStartupComplete(void* custom) override;
    HRESULT OnBeginShutdown(void* custom) override;

    HRESULT GetCustomUI(const QString& ribbonId, QString* xml) override;

    // The leading decimal number of text as _wtoi reads it (white space, sign, digits; 0 without
    // digits; clamped to the int32 range).
    static int32_t LeadingInt(const QString& text);

private:
    ~CQDKProAddinCtrl();

    class InnerUnknown final : public ComUnknown {
    public:
        HRESULT QueryInterface(const char* iid, void** out) override;
        uint32_t AddRef() override;
        uint32_t Release() override;
        CQDKProAddinCtrl* self = nullptr;
    };

    class MenuSink : public SheetMenuSink {
    public:
        void OnMenuClick() override;
        CQDKProAddinCtrl* owner = nullptr;
        AddinCommand command = AddinCommand::PrintLine;
    };

    // An interface other than IUnknown, with a reference added.
    HRESULT InterfaceOf(const char* iid, void** out);
    HRESULT RunCommand(AddinCommand command);
    HRESULT BuildMenu();
    void ReleaseMenu();
    void ReadPaths();

    ComUnknown* outer_;  // the aggregating object, or null
    InnerUnknown inner_;
    std::atomic<uint32_t> refs_{0};
    SheetHost* application_ = nullptr;
    ComUnknown* addinInstance_ = nullptr;
    std::array<SheetMenuButton*, 5> buttons_{};
    std::array<MenuSink, 5> sinks_;
    QString addinFolder_;
    QString iniPath_;
    QString labelPath_;
    AddinCommandHandler* handler_;
};

}  // namespace morvak
