#pragma once
// How a spreadsheet program asks an add-in object for its ribbon.

#include "addin/com/ComUnknown.h"

#include <QString>

namespace morvak {

class IRibbonExtensibility : public ComUnknown {
public:
    static constexpr const char* kIid = "{000C0396-0000-0000-C000-000000000046}";
    // The custom-UI document; E_POINTER for a null out.
    virtual HRESULT GetCustomUI(const QString& ribbonId, QString* xml) = 0;
};

}  // namespace morvak
