#pragma once
// The parallel-port channel: target is the port's name (LPT1 …).

#include "printing/jobs/PrintParams.h"

namespace morvak {

class ParamLPT : public PrintParams {
public:
    ParamLPT() : PrintParams(Lpt) {}

    int32_t Write(ChannelContext& context, std::string_view data, int32_t copies) override;
};

}  // namespace morvak
