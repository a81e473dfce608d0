#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace mirab::platform {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/mirab-run-XXXXXX";
        runtime_ = ::mkdtemp(pattern);
        ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_RUNTIME_DIR");
        std::filesystem::remove_all(runtime_);
    }
    std::filesystem::path runtime_;
};

TEST_F(SingleInstanceTest, SecondStartKnocksAndTheFirstHearsIt) {
    std::mutex mutex;
    std::condition_variable heard;
    int knocks = 0;
    SingleInstance first("MIRABWireless mouse", [&] {
        std::lock_guard guard(mutex);
        ++knocks;
        heard.notify_all();
    });
    ASSERT_TRUE(first.Acquire());

    struct stat info {};
    ASSERT_EQ(::stat((runtime_ / "MIRABWireless mouse.sock").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "socket must be owner-only";

    SingleInstance second("MIRABWireless mouse", nullptr);
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(second.KnockOnRunning());
    std::unique_lock lock(mutex);
    EXPECT_TRUE(heard.wait_for(lock, std::chrono::seconds(5), [&] { return knocks == 1; }));
}

TEST_F(SingleInstanceTest, LockIsFreedWhenTheFirstEnds) {
    {
        SingleInstance first("x", nullptr);
        ASSERT_TRUE(first.Acquire());
    }
    SingleInstance next("x", nullptr);
    EXPECT_TRUE(next.Acquire());
    SingleInstance nobody("y", nullptr);
    EXPECT_FALSE(nobody.KnockOnRunning());
}

// An instance on its way out answers no more knocks but keeps the lock until it ends;
// only then may a new one take over.
TEST_F(SingleInstanceTest, AfterStopListeningKnocksFailButTheLockHolds) {
    auto ending = std::make_unique<SingleInstance>("z", [] {});
    ASSERT_TRUE(ending->Acquire());
    ending->StopListening();
    SingleInstance next("z", nullptr);
    EXPECT_FALSE(next.KnockOnRunning());
    EXPECT_FALSE(next.Acquire());
    ending.reset();
    EXPECT_TRUE(next.Acquire());
    SingleInstance third("z", nullptr);
    EXPECT_TRUE(third.KnockOnRunning()) << "the new instance listens on the same name";
}

TEST_F(SingleInstanceTest, SharedRuntimeFolderIsNotTrusted) {
    ::chmod(runtime_.c_str(), 0777);
    EXPECT_NE(SingleInstance::RuntimeFolder(), runtime_);
    ::chmod(runtime_.c_str(), 0700);
    EXPECT_EQ(SingleInstance::RuntimeFolder(), runtime_);
}

} // namespace
} // namespace mirab::platform
