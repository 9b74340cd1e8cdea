#pragma once
// The network printer channel: target is the printer's IPv4 address.

#include "printing/jobs/DirectChannelParams.h"

namespace morvak {

class ParamNetwork : public DirectChannelParams {
public:
    ParamNetwork() : DirectChannelParams(Network) {}

    int32_t Write(ChannelContext& context, std::string_view data, int32_t copies) override;

    uint16_t port = 0;

protected:
    int32_t Send(ChannelContext& context, const std::vector<uint8_t>& bytes) override;
};

}  // namespace morvak
