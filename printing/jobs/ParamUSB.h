#pragma once
// The USB printer channel: target is the printer's device path.

#include "printing/jobs/DirectChannelParams.h"

namespace morvak {

class ParamUSB : public DirectChannelParams {
public:
    ParamUSB() : DirectChannelParams(Usb) {}

    int32_t Write(ChannelContext& context, std::string_view data, int32_t copies) override;

protected:
    int32_t Send(ChannelContext& context, const std::vector<uint8_t>& bytes) override;
};

}  // namespace morvak
