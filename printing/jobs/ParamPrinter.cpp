#include "printing/jobs/ParamPrinter.h"

namespace morvak {

int32_t ParamPrinter::Write(ChannelContext& context, std::string_view data, int32_t copies)
{
    return context.PrintToPrinter(*this, 0, printDefaultValue != 0, data, JobCount(copies), target, langSet,
                                  autoAdaptive, singleColor);
}

}  // namespace morvak
