#pragma once
// The USB printer channel: target is the printer's device path.

#include "printing/jobs/PrintParams.h"

namespace morvak {

class ParamUSB : public PrintParams {
public:
    ParamUSB() : PrintParams(Usb) {}

    int32_t Write(ChannelContext& context, std::string_view data, int32_t copies) override;
};

}  // namespace morvak
