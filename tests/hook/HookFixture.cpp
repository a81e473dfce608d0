#include "HookFixture.h"

#include "RunCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace mirab::test {

namespace {

constexpr int kEventTimeoutMs = 10000; // generous: the sanitizer build is slow

template <typename Fn> void Bind(const platform::DynamicLibrary& module, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(module.Symbol(name));
    ASSERT_NE(fn, nullptr) << name;
}

} // namespace

HookLibrary::HookLibrary() {
    EXPECT_TRUE(module.Open(std::filesystem::path(MIRAB_BIN_DIR) / "Hook.so"));
    Bind(module, "installhook", installhook);
    Bind(module, "enablehook", enablehook);
    Bind(module, "removehook", removehook);
    Bind(module, "installmousehook", installmousehook);
    Bind(module, "enablemousehook", enablemousehook);
    Bind(module, "removemousehook", removemousehook);
    Bind(module, "mousewheelenable", mousewheelenable);
}

void PrintTo(const HookEvent& event, std::ostream* out) {
    *out << "{0x" << std::hex << event.wParam << std::dec << ", " << event.lParam << "}";
}

std::unique_ptr<e2e::XServer> HookTest::server_;

std::filesystem::path HookTest::WorkDir() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mirab-hook-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
    return dir;
}

void HookTest::SetUpTestSuite() {
    server_ = std::make_unique<e2e::XServer>(WorkDir());
    ::setenv("DISPLAY", server_->Display().c_str(), 1);
}

void HookTest::TearDownTestSuite() {
    server_.reset();
    std::filesystem::remove_all(WorkDir());
}

void HookTest::SetUp() {
    ASSERT_TRUE(server_->Running()) << "Xvfb did not start";
    OnDisplay("setxkbmap us");
    hook_ = std::make_unique<HookLibrary>();
}

void HookTest::OnDisplay(const std::string& command) {
    const CommandRun run = RunCommand(command + " 2>&1");
    ASSERT_EQ(run.status, 0) << command << ": " << run.out;
}

std::vector<HookEvent> HookTest::NextEvents(std::size_t n) {
    std::vector<HookEvent> events;
    while (events.size() < n) {
        const auto message = log_.Next(MIRAB_HOOK_EVENT_MESSAGE, kEventTimeoutMs);
        if (!message) {
            break;
        }
        events.push_back({message->wParam, message->lParam});
    }
    return events;
}

void HookTest::ExpectEvents(const std::string& command, const std::vector<HookEvent>& events) {
    OnDisplay(command);
    OnDisplay("xdotool key Escape");
    const HookEvent sentinelUp{27, 1};
    std::vector<HookEvent> expected = events;
    expected.push_back({27, 0});
    expected.push_back(sentinelUp);
    std::vector<HookEvent> arrived;
    while (arrived.empty() || arrived.back() != sentinelUp) {
        const std::vector<HookEvent> next = NextEvents(1);
        if (next.empty()) {
            break;
        }
        arrived.push_back(next.front());
    }
    EXPECT_EQ(arrived, expected) << command;
}

std::size_t ThreadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task :
         std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

StderrCapture::StderrCapture(const std::filesystem::path& file) : file_(file) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::close(fd);
}

StderrCapture::~StderrCapture() {
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
}

std::string StderrCapture::Text() const {
    std::fflush(stderr);
    std::ifstream in(file_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace mirab::test
