#include "printing/jobs/ParamNetwork.h"

namespace morvak {

int32_t ParamNetwork::Write(ChannelContext& context, std::string_view data, int32_t copies)
{
    return context.PrintToNetwork(0, printDefaultValue != 0, data, JobCount(copies), target, port);
}

int32_t ParamNetwork::Send(ChannelContext& context, const std::vector<uint8_t>& bytes)
{
    return context.SendToNetwork(bytes, target, port);
}

}  // namespace morvak
