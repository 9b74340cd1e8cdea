#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

#include "tests/support/TestSupport.h"
#include "ui/bridge/UiBridge.h"

namespace {

using morvak::UiBridge;
using qdktest::PumpUntil;

TEST(UiBridge, WorkerCallsRunOnTheReceiversThreadAndBlockingOnesWait)
{
    QObject receiver;
    UiBridge bridge(&receiver);
    QThread* ranOn = nullptr;
    int value = 0;
    int seenByWorker = -1;
    std::vector<int> order;
    bool blockingOk = false, postOk = false;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        blockingOk = bridge.invokeBlocking([&] {
            ranOn = QThread::currentThread();
            value = 42;
            order.push_back(1);
        });
        seenByWorker = value;  // written on the GUI thread before invokeBlocking returned
        postOk = bridge.post([&] { order.push_back(2); });
        finished = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return finished && order.size() == 2; }));
    worker.join();
    EXPECT_TRUE(blockingOk);
    EXPECT_TRUE(postOk);
    EXPECT_EQ(ranOn, receiver.thread());
    EXPECT_EQ(seenByWorker, 42);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(UiBridge, OnTheReceiversThreadBlockingRunsAtOnceAndPostsQueueInOrder)
{
    QObject receiver;
    UiBridge bridge(&receiver);
    std::vector<int> order;
    ASSERT_TRUE(bridge.post([&] { order.push_back(1); }));
    ASSERT_TRUE(bridge.invokeBlocking([&] { order.push_back(2); }));
    ASSERT_TRUE(bridge.post([&] { order.push_back(3); }));
    EXPECT_EQ(order, std::vector<int>{2});
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

// A receiver that is gone takes no call, from any thread, and calls queued for it are dropped.
TEST(UiBridge, CallsToAGoneReceiverReturnFalseAndQueuedOnesAreDropped)
{
    enum class Gone { NoReceiver, Deleted, Invalidated, InvalidatedThroughACopy };
    for (Gone gone : {Gone::NoReceiver, Gone::Deleted, Gone::Invalidated, Gone::InvalidatedThroughACopy}) {
        SCOPED_TRACE(int(gone));
        auto receiver = std::make_unique<QObject>();
        UiBridge bridge = gone == Gone::NoReceiver ? UiBridge() : UiBridge(receiver.get());
        int ran = 0;
        if (gone != Gone::NoReceiver) {
            ASSERT_TRUE(bridge.post([&] { ++ran; }));
        }
        if (gone == Gone::Deleted) receiver.reset();
        if (gone == Gone::Invalidated) bridge.invalidate();
        if (gone == Gone::InvalidatedThroughACopy) UiBridge(bridge).invalidate();

        EXPECT_FALSE(bridge.isAlive());
        EXPECT_FALSE(bridge.invokeBlocking([&] { ++ran; }));
        EXPECT_FALSE(bridge.post([&] { ++ran; }));
        bool fromWorker = true;
        std::thread([&] { fromWorker = bridge.invokeBlocking([&] { ++ran; }) || bridge.post([&] { ++ran; }); }).join();
        EXPECT_FALSE(fromWorker);
        QCoreApplication::processEvents();
        EXPECT_EQ(ran, 0);
    }
}

// A worker waiting in invokeBlocking is released with false when its receiver goes before the
// call ran, whether the receiver is deleted or its owner invalidates the bridge.
TEST(UiBridge, AWaitingWorkerIsReleasedWhenTheReceiverGoes)
{
    for (bool deleteIt : {true, false}) {
        SCOPED_TRACE(deleteIt ? "deleted" : "invalidated");
        auto receiver = std::make_unique<QObject>();
        UiBridge bridge(receiver.get());
        std::atomic<bool> calling{false}, finished{false};
        bool ran = false, result = true;
        std::thread worker([&] {
            calling = true;
            result = bridge.invokeBlocking([&] { ran = true; });
            finished = true;
        });
        while (!calling) std::this_thread::yield();
        QThread::msleep(20);  // the call is queued by now (it returns false either way)
        if (deleteIt)
            receiver.reset();
        else
            bridge.invalidate();
        EXPECT_TRUE(PumpUntil([&] { return finished.load(); }));
        worker.join();
        EXPECT_FALSE(result);
        EXPECT_FALSE(ran);
    }
}

// Workers keep calling while the GUI thread deletes the receiver: no call runs after the deletion,
// every worker gets false from then on, and nobody hangs.
TEST(UiBridge, DeletingTheReceiverDuringAStreamOfCallsIsSafe)
{
    auto receiver = std::make_unique<QObject>();
    UiBridge bridge(receiver.get());
    int calls = 0;
    bool deleted = false;
    int lateCalls = 0;
    auto count = [&] {
        ++calls;
        if (deleted) ++lateCalls;
    };
    std::atomic<int> running{3};
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i)
        workers.emplace_back([&, copy = bridge] {
            while (copy.invokeBlocking(count) && copy.post(count)) {
            }
            --running;
        });
    EXPECT_TRUE(PumpUntil([&] { return calls >= 300; }));
    deleted = true;
    receiver.reset();
    EXPECT_TRUE(PumpUntil([&] { return running == 0; }));
    for (std::thread& t : workers) t.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(lateCalls, 0);
    EXPECT_FALSE(bridge.isAlive());
}

}  // namespace
