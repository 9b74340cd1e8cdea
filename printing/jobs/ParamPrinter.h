#pragma once
// The system printer channel: target is the printer's name.

#include "printing/jobs/PrintParams.h"

namespace morvak {

class ParamPrinter : public PrintParams {
public:
    ParamPrinter() : PrintParams(Printer) {}

    int32_t Write(ChannelContext& context, std::string_view data, int32_t copies) override;

    int32_t langSet = 0;       // send the printer language raw instead of rendering through the driver
    int32_t autoAdaptive = 0;  // scale the label to the paper
    int32_t singleColor = 0;   // black and white
};

}  // namespace morvak
