#include "printing/jobs/ParamCOM.h"

namespace morvak {

int32_t ParamCOM::Write(ChannelContext& context, std::string_view data, int32_t copies)
{
    return context.PrintToCom(0, printDefaultValue != 0, data, JobCount(copies), target, rate, byteSize, parity,
                              stopBits);
}

int32_t ParamCOM::Send(ChannelContext& context, const std::vector<uint8_t>& bytes)
{
    return context.SendToCom(bytes, target, rate, byteSize, parity, stopBits);
}

}  // namespace morvak
