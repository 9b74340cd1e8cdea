#include "printing/jobs/PrintThreadParams.h"

#include <QThread>
#include <algorithm>
#include <limits>

namespace morvak {

PrintThreadParams::PrintThreadParams() : sleeper([control = control](int32_t ms) { control->Pause(ms); }) {}

// Members go in reverse order: the context, which may still refer to the channel it printed
// through, goes before the channel.
PrintThreadParams::~PrintThreadParams() = default;

void PrintThreadParams::SetItems(std::vector<PrintJobItem> items)
{
    itemCount = static_cast<int32_t>(std::min<size_t>(items.size(), std::numeric_limits<int32_t>::max()));
    nextItem = PrintJobItemsOf(std::move(items));
}

int32_t PrintThreadParams::IntervalFromSeconds(int32_t seconds)
{
    if (seconds < 1) return 10;
    return static_cast<int32_t>(std::min<int64_t>(int64_t{seconds} * 1000, std::numeric_limits<int32_t>::max()));
}

int32_t PrintThreadParams::DefaultPageWorkers()
{
    return std::max(QThread::idealThreadCount() - 1, 1);
}

}  // namespace morvak
