#include "printing/jobs/PrintContextSettings.h"

#include "printing/engine/VRLContext.h"
#include "printing/jobs/PrintTargetSettings.h"

namespace morvak {

void ApplyPrintSettings(VRLContext& context, const PrintTargetSettings& settings)
{
    context.SetRfidLockPassword(settings.ReadRfidLockPassword());
}

}  // namespace morvak
