#include "platform/SingleInstance.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace mirab::platform {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    // A name of this test process alone: on Windows the lock is the whole session's,
    // shared by the tests that run side by side.
    static std::string Name(const char* base) {
        return std::string(base) + "-" + std::to_string(ProcessId());
    }
#ifndef _WIN32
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
#endif
};

TEST_F(SingleInstanceTest, SecondStartKnocksAndTheFirstHearsIt) {
    std::mutex mutex;
    std::condition_variable heard;
    int knocks = 0;
    std::vector<std::string> tokens;
    SingleInstance first(Name("MIRABWireless mouse"), [&](const std::string& token) {
        std::lock_guard guard(mutex);
        ++knocks;
        tokens.push_back(token);
        heard.notify_all();
    });
    ASSERT_EQ(first.Acquire(), SingleInstance::Result::kFirst);

#ifndef _WIN32
    struct stat info {};
    ASSERT_EQ(::stat((runtime_ / (Name("MIRABWireless mouse") + ".sock")).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "socket must be owner-only";
#endif

    SingleInstance second(Name("MIRABWireless mouse"), nullptr);
    EXPECT_EQ(second.Acquire(), SingleInstance::Result::kAlreadyRunning);
    EXPECT_TRUE(second.KnockOnRunning());
    std::unique_lock lock(mutex);
    EXPECT_TRUE(heard.wait_for(lock, std::chrono::seconds(5), [&] { return knocks == 1; }));
    lock.unlock();

#ifndef _WIN32
    // The activation token of the knocking start goes along; one that is too long or
    // holds other than printable ASCII is dropped, the knock still counts.
    EXPECT_TRUE(second.KnockOnRunning("sway-activation_TIME42"));
    EXPECT_TRUE(second.KnockOnRunning("two words"));
    EXPECT_TRUE(second.KnockOnRunning(std::string(SingleInstance::kMaxTokenLength + 1, 'x')));
    lock.lock();
    ASSERT_TRUE(heard.wait_for(lock, std::chrono::seconds(5), [&] { return knocks == 4; }));
    EXPECT_EQ(tokens, (std::vector<std::string>{"", "sway-activation_TIME42", "", ""}));
#endif
}

TEST_F(SingleInstanceTest, LockIsFreedWhenTheFirstEnds) {
    {
        SingleInstance first(Name("x"), nullptr);
        ASSERT_EQ(first.Acquire(), SingleInstance::Result::kFirst);
    }
    SingleInstance next(Name("x"), nullptr);
    EXPECT_EQ(next.Acquire(), SingleInstance::Result::kFirst);
    SingleInstance nobody(Name("y"), nullptr);
    EXPECT_FALSE(nobody.KnockOnRunning());
}

// An instance on its way out answers no more knocks but keeps the lock until it ends;
// only then may a new one take over.
TEST_F(SingleInstanceTest, AfterStopListeningKnocksFailButTheLockHolds) {
    auto ending = std::make_unique<SingleInstance>(Name("z"), [](const std::string&) {});
    ASSERT_EQ(ending->Acquire(), SingleInstance::Result::kFirst);
    ending->StopListening();
    SingleInstance next(Name("z"), nullptr);
    EXPECT_FALSE(next.KnockOnRunning());
    EXPECT_EQ(next.Acquire(), SingleInstance::Result::kAlreadyRunning);
    ending.reset();
    EXPECT_EQ(next.Acquire(), SingleInstance::Result::kFirst);
    SingleInstance third(Name("z"), nullptr);
    EXPECT_TRUE(third.KnockOnRunning()) << "the new instance listens on the same name";
}

#ifndef _WIN32
TEST_F(SingleInstanceTest, SharedRuntimeFolderIsNotTrusted) {
    ::chmod(runtime_.c_str(), 0777);
    EXPECT_NE(SingleInstance::RuntimeFolder(), runtime_);
    ::chmod(runtime_.c_str(), 0700);
    EXPECT_EQ(SingleInstance::RuntimeFolder(), runtime_);
}

// With neither a private runtime folder nor a private fallback there is no lock that
// another user could not take or fake: the program must not run.
TEST_F(SingleInstanceTest, NoPrivateFolderAnywhereRefusesToRunUnguarded) {
    char pattern[] = "/tmp/mirab-tmp-XXXXXX";
    const std::filesystem::path tmp = ::mkdtemp(pattern);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    const auto fallback = tmp / ("mirab-mouse-" + std::to_string(::getuid()));
    ASSERT_EQ(::mkdir(fallback.c_str(), 0755), 0); // as if another user had made it
    ::chmod(runtime_.c_str(), 0777);

    SingleInstance first("x", nullptr);
    EXPECT_EQ(first.Acquire(), SingleInstance::Result::kUnguarded);
    EXPECT_NE(first.Problem().find(fallback.string()), std::string::npos) << first.Problem();
    SingleInstance second("x", nullptr);
    EXPECT_EQ(second.Acquire(), SingleInstance::Result::kUnguarded);
    ::unsetenv("TMPDIR");
    std::filesystem::remove_all(tmp);
}

// Something that is not our socket at the socket path: the first start says so
// instead of running where nobody can reach it, and so does every later start.
TEST_F(SingleInstanceTest, APathThatCannotBeBoundIsSaid) {
    const auto socket = runtime_ / "x.sock";
    std::filesystem::create_directories(socket / "inside");
    for (int start = 0; start < 2; ++start) {
        SingleInstance instance("x", nullptr);
        EXPECT_EQ(instance.Acquire(), SingleInstance::Result::kUnguarded) << start;
        EXPECT_NE(instance.Problem().find(socket.string()), std::string::npos)
            << instance.Problem();
    }
    EXPECT_TRUE(std::filesystem::is_directory(socket / "inside")) << "what is there stays";
}
#endif

} // namespace
} // namespace mirab::platform
