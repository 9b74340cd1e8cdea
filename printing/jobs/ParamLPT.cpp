#include "printing/jobs/ParamLPT.h"

namespace morvak {

int32_t ParamLPT::Write(ChannelContext& context, std::string_view data, int32_t copies)
{
    return context.PrintToLpt(0, printDefaultValue != 0, data, JobCount(copies), target);
}

int32_t ParamLPT::Send(ChannelContext& context, const std::vector<uint8_t>& bytes)
{
    return context.SendToLpt(bytes, target);
}

}  // namespace morvak
