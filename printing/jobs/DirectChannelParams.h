#pragma once
// What the port and network channels share: an item's labels (copies × copiesMultiplier) are
// encoded in one piece and sent to the target. A job may encode items on other threads
// (RenderItem, into the page's bytes) and send them on its own (AddItem), with its own context.

#include "printing/jobs/PrintParams.h"

#include <vector>

namespace morvak {

class DirectChannelParams : public PrintParams {
public:
    bool RendersApart() const override { return true; }
    // The item's bytes, or the context's code when it cannot encode them.
    int32_t RenderItem(ChannelContext& context, std::string_view data, int32_t copies,
                       RenderedPage& page) const override;
    // Sends the bytes with context: page.code when they could not be encoded, else the send's result.
    int32_t AddItem(ChannelContext& context, RenderedPage& page) override;

protected:
    using PrintParams::PrintParams;

    // Sends encoded bytes to the target as Write would.
    virtual int32_t Send(ChannelContext& context, const std::vector<uint8_t>& bytes) = 0;
};

}  // namespace morvak
