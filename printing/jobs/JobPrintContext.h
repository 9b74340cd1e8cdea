#pragma once
// A print job's own print context: a VRLContext that the job owns, seen by its channel through
// VrlChannelContext.

#include "printing/engine/VRLContext.h"
#include "printing/jobs/VrlChannelContext.h"

namespace morvak {

namespace detail {
// Holds the engine context so that it is built before the adapter that refers to it.
struct OwnedVrlContext {
    VRLContext vrl;
};
}  // namespace detail

class JobPrintContext : private detail::OwnedVrlContext, public VrlChannelContext {
public:
    explicit JobPrintContext(PortSettings settings = {}) : VrlChannelContext(vrl, std::move(settings)) {}

    VRLContext& Vrl() { return vrl; }
};

}  // namespace morvak
