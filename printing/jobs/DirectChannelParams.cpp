#include "printing/jobs/DirectChannelParams.h"

namespace morvak {

int32_t DirectChannelParams::RenderItem(ChannelContext& context, std::string_view data, int32_t copies,
                                        RenderedPage& page) const
{
    page.notice.clear();
    return page.code = context.EncodeItem(printDefaultValue != 0, data, JobCount(copies), page.bytes);
}

int32_t DirectChannelParams::AddItem(ChannelContext& context, RenderedPage& page)
{
    return page.code != 0 ? page.code : Send(context, page.bytes);
}

}  // namespace morvak
