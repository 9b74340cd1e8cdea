/*
 * Gives a channel's defaults. Begin, Write and End succeed and produce nothing, rendering apart
 * fails with −1, and service printing reports a sign-in failure. The helpers scale copies, build
 * output-failure text and route messages to the sink or the log.
 */
#include "printing/jobs/PrintParams.h"

#include "foundation/FileErrorText.h"

#include <algorithm>
#include <limits>

namespace morvak {

int32_t PrintParams::Begin(ChannelContext&)
{
    return 0;
}

int32_t PrintParams::Write(ChannelContext&, std::string_view, int32_t)
{
    return 0;
}

int32_t PrintParams::End(ChannelContext&)
{
    return 0;
}

int32_t PrintParams::RenderItem(ChannelContext&, std::string_view, int32_t, RenderedPage& page) const
{
    // Nothing is drawn, so the page carries −1 for AddItem to pass on.
    return page.code = -1;
}

int32_t PrintParams::AddItem(ChannelContext&, RenderedPage& page)
{
    // A page with code 0 still fails, since there is no output to add it to.
    return page.code != 0 ? page.code : -1;
}

int32_t PrintParams::PrintThroughService(ChannelContext&, std::string_view, int32_t copies, ServicePrintOutcome& outcome)
{
    outcome.copies = copies;
    outcome.code = -1;
    outcome.message = QStringLiteral("打印失败：请先登录！");
    return 0;
}

int32_t PrintParams::JobCount(int32_t copies) const
{
    const int64_t count = int64_t{copies} * copiesMultiplier;
    // The product is computed in 64 bits: 999 copies × 3000000 saturates at 2147483647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(count, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void PrintParams::SetOutputFailure(const QString& what, int error)
{
    // The result reads what, a full-width colon, the error's text and a full-width exclamation
    // mark.
    outputFailure_ = QStringLiteral("%1：%2！").arg(what, FileErrorText(error));
}

void PrintParams::ShowMessage(const QString& text) const
{
    if (sink_) {
        sink_(text);
    } else {
        qWarning("%s", qUtf8Printable(text));  // no window to show it: at least the log has it
    }
}

}  // namespace morvak
