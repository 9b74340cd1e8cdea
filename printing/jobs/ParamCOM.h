#pragma once
// The serial-port channel: target is the port's name (COM1 …).

#include "printing/jobs/DirectChannelParams.h"

namespace morvak {

class ParamCOM : public DirectChannelParams {
public:
    ParamCOM() : DirectChannelParams(Com) {}

    int32_t Write(ChannelContext& context, std::string_view data, int32_t copies) override;

    int32_t rate = 9600;
    uint8_t byteSize = 8;
    uint8_t parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    uint8_t stopBits = 0;  // 0 one, 1 one and a half, 2 two

protected:
    int32_t Send(ChannelContext& context, const std::vector<uint8_t>& bytes) override;
};

}  // namespace morvak
