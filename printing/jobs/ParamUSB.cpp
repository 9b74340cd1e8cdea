#include "printing/jobs/ParamUSB.h"

namespace morvak {

int32_t ParamUSB::Write(ChannelContext& context, std::string_view data, int32_t copies)
{
    return context.PrintToUsb(0, printDefaultValue != 0, data, JobCount(copies), target);
}

int32_t ParamUSB::Send(ChannelContext& context, const std::vector<uint8_t>& bytes)
{
    return context.SendToUsb(bytes, target);
}

}  // namespace morvak
