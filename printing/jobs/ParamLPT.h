#pragma once
// The parallel-port channel: target is the port's name (LPT1 …).

#include "printing/jobs/DirectChannelParams.h"

namespace morvak {

class ParamLPT : public DirectChannelParams {
public:
    ParamLPT() : DirectChannelParams(Lpt) {}

    int32_t Write(ChannelContext& context, std::string_view data, int32_t copies) override;

protected:
    int32_t Send(ChannelContext& context, const std::vector<uint8_t>& bytes) override;
};

}  // namespace morvak
