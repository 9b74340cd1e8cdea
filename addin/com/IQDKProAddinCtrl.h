#pragma once
// The add-in object's own interface (dual): the ribbon finds its callbacks by name through
// GetIDsOfNames and calls them through Invoke; C++ callers call them directly.

#include "addin/com/ComUnknown.h"

#include <QByteArray>
#include <QString>

namespace morvak {

class AddinCommandHandler;

class IQDKProAddinCtrl : public ComUnknown {
public:
    static constexpr const char* kIid = "{0FE427E8-DECD-4632-B364-46FF48C9AEA2}";
    // The same interface asked for as the dispatch interface.
    static constexpr const char* kDispatchIid = "{00020400-0000-0000-C000-000000000046}";

    // The dispatch identifier of a method of the type library (name without regard to case);
    // DISP_E_UNKNOWNNAME otherwise, E_POINTER for a null out.
    virtual HRESULT GetIDsOfNames(const QString& name, int32_t* dispId) = 0;
    // Calls command 1 to 5 with the ribbon control; DISP_E_MEMBERNOTFOUND for other identifiers.
    virtual HRESULT Invoke(int32_t dispId, ComUnknown* ribbonControl) = 0;

    virtual HRESULT PrintLine(ComUnknown* ribbonControl) = 0;
    virtual HRESULT PrintPage(ComUnknown* ribbonControl) = 0;
    virtual HRESULT PrintSelect(ComUnknown* ribbonControl) = 0;
    virtual HRESULT PrintConfig(ComUnknown* ribbonControl) = 0;
    virtual HRESULT DesignLabel(ComUnknown* ribbonControl) = 0;
    // The PNG bytes of the picture numbered by imageId; E_UNEXPECTED when there is none.
    virtual HRESULT GetImage(const QString* imageId, QByteArray* picture) = 0;

    // The state the commands share.
    virtual QString AddinFolder() const = 0;
    virtual QString IniPath() const = 0;
    virtual QString LabelPath() const = 0;
    // Replaces what the commands do (null: the library's own dialogs). Not owned.
    virtual void SetCommandHandler(AddinCommandHandler* handler) = 0;
};

}  // namespace morvak
