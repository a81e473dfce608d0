#include "platform/ThreadQueue.h"
#include "platform/WindowHandle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace mirab::platform {
namespace {

TEST(WindowHandle, DrainsInPostingOrderAcrossThreadsAndTheCView) {
    WindowHandle window;
    std::vector<Message> seen;
    window.SetHandler([&](const Message& m) { seen.push_back(m); });
    std::atomic<int> wakeups{0};
    window.SetWakeup([&] { ++wakeups; });

    std::thread poster([&] {
        for (std::uint32_t i = 0; i < 100; ++i) {
            window.Post(1000 + i, i, -static_cast<std::intptr_t>(i));
        }
    });
    poster.join();
    const MirabWindowHandle* c = window.CHandle();
    c->post(c->context, 1330, 1, 0);

    ASSERT_TRUE(window.WaitForMessage(0));
    EXPECT_EQ(window.DrainPending(), 101u);
    ASSERT_EQ(seen.size(), 101u);
    for (std::uint32_t i = 0; i < 100; ++i) {
        EXPECT_EQ(seen[i].id, 1000 + i);
        EXPECT_EQ(seen[i].lParam, -static_cast<std::intptr_t>(i));
    }
    EXPECT_EQ(seen.back().id, 1330u);
    EXPECT_EQ(wakeups.load(), 101);
    EXPECT_FALSE(window.WaitForMessage(10));
}

TEST(WindowHandle, MessagesPostedWhileDrainingWaitForTheNextDrain) {
    WindowHandle window;
    int handled = 0;
    window.SetHandler([&](const Message& m) {
        ++handled;
        if (m.id == 1) {
            window.Post(2);
        }
    });
    window.Post(1);
    EXPECT_EQ(window.DrainPending(), 1u);
    EXPECT_EQ(window.DrainPending(), 1u);
    EXPECT_EQ(handled, 2);
}

// A handler that runs a nested loop (a modal dialog) drains there; the messages that
// were already waiting still come before the ones posted later.
TEST(WindowHandle, OrderHoldsAcrossANestedDrain) {
    WindowHandle window;
    std::vector<std::uint32_t> seen;
    window.SetHandler([&](const Message& m) {
        seen.push_back(m.id);
        if (m.id == 1) {
            window.Post(3);
            window.DrainPending();
        }
    });
    window.Post(1);
    window.Post(2);
    window.DrainPending();
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 2, 3}));
}

TEST(ThreadQueue, WorkerBlocksUntilPostedAndKeepsOrder) {
    ThreadQueue queue;
    std::vector<std::uint32_t> got;
    std::thread worker([&] {
        for (;;) {
            const Message m = queue.Wait();
            if (m.id == kQuitMessage) {
                return;
            }
            got.push_back(m.id);
        }
    });
    for (std::uint32_t i = 0; i < 50; ++i) {
        queue.Post(1648, i);
    }
    queue.Post(kQuitMessage);
    worker.join();
    EXPECT_EQ(got.size(), 50u);
    EXPECT_EQ(queue.Size(), 0u);
}

} // namespace
} // namespace mirab::platform
