#include "platform/EventLoop.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace mirab::platform {
namespace {

TEST(EventLoop, DrainsEveryAttachedWindowUntilDone) {
    WindowHandle first;
    WindowHandle second;
    std::vector<std::uint32_t> seen;
    first.SetHandler([&](const Message& m) { seen.push_back(m.id); });
    second.SetHandler([&](const Message& m) {
        seen.push_back(m.id);
        first.Post(m.id + 1); // handled in a later round
    });
    first.Post(1); // before Attach: still handled
    EventLoop loop;
    loop.Attach(first);
    loop.Attach(second);

    std::thread poster([&] {
        for (std::uint32_t id = 10; id < 50; id += 10) {
            second.Post(id);
        }
    });
    EXPECT_TRUE(loop.RunUntil([&] { return seen.size() == 9; }, 10000));
    poster.join();
    EXPECT_EQ(seen.front(), 1u);
    EXPECT_EQ(seen.back(), 41u);
}

TEST(EventLoop, GivesUpAfterTheTimeout) {
    WindowHandle window;
    EventLoop loop;
    loop.Attach(window);
    EXPECT_FALSE(loop.RunUntil([] { return false; }, 20));
}

} // namespace
} // namespace mirab::platform
