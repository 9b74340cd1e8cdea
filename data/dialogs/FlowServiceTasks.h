#pragma once
// The busy-dialog tasks of the factor dialogs' online store. Each runs the service request steps
// on the worker thread and returns 0; failures are shown from the worker, success is reported to
// the owner window.

#include "data/dialogs/FlowPostParams.h"
#include "foundation/DataServiceCredentials.h"

namespace morvak {

// GetFlows; on success sends WM_FLOW_LIST_REPLY with the reply record and waits until it is handled.
int LoadFlowsTask(const ServiceWindow& owner);
// DeleteFlow of block.flow.FID; on success posts WM_FLOW_CHANGED.
int DeleteFlowTask(FlowPostParams& block);
// SaveFlow of block.flow (an empty FID asks for a new factor); on success posts WM_FLOW_CHANGED.
int SaveFlowTask(FlowPostParams& block);

// The factor as the service's requests take it.
FlowFactor ServiceFactorOf(const FlowNO& flow);

}  // namespace morvak
