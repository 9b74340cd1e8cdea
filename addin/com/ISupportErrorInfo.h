#pragma once
// Which interfaces of an object give rich error information.

#include "addin/com/ComUnknown.h"

namespace morvak {

class ISupportErrorInfo : public ComUnknown {
public:
    static constexpr const char* kIid = "{DF0B3D60-548F-101B-8E65-08002B2BD119}";
    // S_OK for an interface that does, S_FALSE for the others.
    virtual HRESULT InterfaceSupportsErrorInfo(const char* iid) = 0;
};

}  // namespace morvak
