// Items made on the window's thread for a job on a thread of its own: what the job can take while
// the window's thread is busy, and how the job ends once the window cannot make more.
#include "printing/jobs/JobItemQueue.h"
#include "printing/jobs/PrintJobControl.h"
#include "ui/bridge/UiBridge.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QObject>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

namespace job_item_queue_test {

using namespace morvak;

namespace {

constexpr auto kPatience = std::chrono::seconds(10);

// Items 0, 1, 2, ... up to limit, counting how many were made.
JobItemQueue::Maker Counting(int& made, int limit)
{
    return [&made, limit](PrintJobItem& item) {
        if (made == limit) return false;
        item.recordIndex = made++;
        return true;
    };
}

// A queue of the window's items 0 … limit - 1, filled once.
std::shared_ptr<JobItemQueue> FilledQueue(QObject& window, int& made, int limit, size_t ahead, size_t mostAhead)
{
    auto queue = std::make_shared<JobItemQueue>(UiBridge(&window), std::make_shared<PrintJobControl>(),
                                                Counting(made, limit), ahead, mostAhead);
    queue->Fill();
    return queue;
}

// The window turns until the job has ended.
void TurnUntilEnded(std::future<void>& ended)
{
    while (ended.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) QCoreApplication::processEvents();
}

std::vector<int> FirstItems(int count)
{
    std::vector<int> items(static_cast<size_t>(count));
    std::iota(items.begin(), items.end(), 0);
    return items;
}

}  // namespace

// The window's thread stays busy while the job takes half of the queue; the refill that asks for
// is made at the window's next turn, while items are still queued, and the order holds throughout.
// A job that never found the queue empty leaves it as long as it was.
TEST(JobItemQueue, TheJobTakesQueuedItemsWithoutTheWindowAndARefillArrivesBeforeTheQueueIsEmpty)
{
    QObject window;
    int made = 0;
    auto queue = FilledQueue(window, made, 20, 8, 64);
    ASSERT_EQ(made, 8);
    PrintJobItemSource source = JobItemQueue::Source(queue);
    std::vector<int> taken;
    std::promise<void> halfTaken, goOn;
    std::future<void> ended = std::async(std::launch::async, [&] {
        PrintJobItem item;
        while (taken.size() < 4 && source(item)) taken.push_back(item.recordIndex);
        halfTaken.set_value();
        goOn.get_future().wait();
        while (source(item)) taken.push_back(item.recordIndex);
    });
    ASSERT_EQ(halfTaken.get_future().wait_for(kPatience), std::future_status::ready);
    EXPECT_EQ(made, 8);
    QCoreApplication::processEvents();
    EXPECT_EQ(made, 12);  // four were still queued
    EXPECT_EQ(queue->Ahead(), 8u);
    goOn.set_value();
    TurnUntilEnded(ended);
    EXPECT_EQ(taken, FirstItems(20));
}

// Each time the job finds the queue empty while the window is busy, the queue holds twice as many
// ahead from the next refill on, up to its most; the order holds throughout.
TEST(JobItemQueue, AJobThatWaitedForTheWindowHasMoreItemsMadeAhead)
{
    QObject window;
    int made = 0;
    auto queue = FilledQueue(window, made, 100, 2, 8);
    PrintJobItemSource source = JobItemQueue::Source(queue);
    std::vector<int> taken;
    // The job takes up to want items (all, without a limit) while the window turns.
    const auto take = [&](size_t want) {
        std::future<void> ended = std::async(std::launch::async, [&, want] {
            PrintJobItem item;
            while (taken.size() < want && source(item)) taken.push_back(item.recordIndex);
        });
        return ended;
    };
    // The third time the queue holds its most already.
    for (const auto& [ahead, grown] : {std::pair<size_t, bool>{4, true}, {8, true}, {8, false}}) {
        SCOPED_TRACE(ahead);
        // All that is queued and one more, which the job waits for while the window is busy.
        std::future<void> ended = take(static_cast<size_t>(made) + 1);
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (queue->Ahead() != ahead && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(queue->Ahead(), ahead);
        TurnUntilEnded(ended);
        // The refill made what the queue holds now; the job took one of them, or took it first.
        if (grown) {
            EXPECT_GE(static_cast<size_t>(made) - taken.size(), ahead - 1);
        }
    }
    std::future<void> ended = take(SIZE_MAX);
    TurnUntilEnded(ended);
    EXPECT_EQ(taken, FirstItems(100));
}

// Once the window is gone, or the job is asked to stop, the job takes what is queued and then
// ends, without the window's thread ever turning again.
TEST(JobItemQueue, TheJobEndsWhenTheWindowGoesOrItIsStopped)
{
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<QObject>&, const UiBridge&, PrintJobControl&)> end;
    };
    const Case cases[] = {
        {"window deleted", [](std::unique_ptr<QObject>& window, const UiBridge&, PrintJobControl&) { window.reset(); }},
        {"bridge invalidated",
         [](std::unique_ptr<QObject>&, const UiBridge& bridge, PrintJobControl&) { bridge.invalidate(); }},
        {"stop requested",
         [](std::unique_ptr<QObject>&, const UiBridge&, PrintJobControl& control) { control.RequestStop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_unique<QObject>();
        const UiBridge bridge(window.get());
        auto control = std::make_shared<PrintJobControl>();
        int made = 0;
        auto queue = std::make_shared<JobItemQueue>(bridge, control, Counting(made, 1000), 2);
        queue->Fill();
        PrintJobItemSource source = JobItemQueue::Source(queue);
        std::future<int> taken = std::async(std::launch::async, [&] {
            int count = 0;
            PrintJobItem item;
            while (source(item)) ++count;
            return count;
        });
        c.end(window, bridge, *control);
        ASSERT_EQ(taken.wait_for(kPatience), std::future_status::ready);
        EXPECT_EQ(taken.get(), 2);
        EXPECT_EQ(made, 2);
        QCoreApplication::processEvents();  // a refill still queued is dropped
        EXPECT_EQ(made, 2);
    }
}

}  // namespace job_item_queue_test
