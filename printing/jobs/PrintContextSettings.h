#pragma once
// What a job's print context takes from the print settings before it encodes: the RFID tag lock
// password.

namespace morvak {

class PrintTargetSettings;
class VRLContext;

void ApplyPrintSettings(VRLContext& context, const PrintTargetSettings& settings);

}  // namespace morvak
