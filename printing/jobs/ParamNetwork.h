#pragma once
// The network printer channel: target is the printer's IPv4 address.

#include "printing/jobs/PrintParams.h"

namespace morvak {

class ParamNetwork : public PrintParams {
public:
    ParamNetwork() : PrintParams(Network) {}

    int32_t Write(ChannelContext& context, std::string_view data, int32_t copies) override;

    uint16_t port = 0;
};

}  // namespace morvak
