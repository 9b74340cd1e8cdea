#pragma once
// How a spreadsheet program connects an add-in object and tells it about its own life.

#include "addin/com/ComUnknown.h"

namespace morvak {

class IDTExtensibility2 : public ComUnknown {
public:
    static constexpr const char* kIid = "{B65AD801-ABAF-11D0-BB8B-00A0C90F2744}";

    // application is asked for SheetHost; addinInstance is held, not used.
    virtual HRESULT OnConnection(ComUnknown* application, int32_t connectMode, ComUnknown* addinInstance,
                                 void* custom) = 0;
    virtual HRESULT OnDisconnection(int32_t removeMode, void* custom) = 0;
    virtual HRESULT OnAddInsUpdate(void* custom) = 0;
    virtual HRESULT OnStartupComplete(void* custom) = 0;
    virtual HRESULT OnBeginShutdown(void* custom) = 0;
};

}  // namespace morvak
