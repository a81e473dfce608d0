#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mirab::e2e {

// A child process for end-to-end tests: its stdout and stderr go to a file, its stdin
// is a pipe the test may write lines to. The destructor kills what is still running.
class Process {
public:
    Process(std::vector<std::string> argv, std::map<std::string, std::string> env,
            std::filesystem::path outputFile);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return pid_ > 0; }
    int Pid() const { return pid_; }
    void WriteLine(const std::string& line);
    void CloseInput();
    // The exit status, or none when it still runs after the timeout.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout);
    void Kill();
    std::string Output() const;

private:
    int pid_ = -1;
    int stdinFd_ = -1;
    std::optional<int> status_;
    std::filesystem::path outputFile_;
};

// The complete lines of a child's output; a last line without its newline is still
// being written and left out.
std::vector<std::string> Lines(const std::string& text);

// Polls the condition every 50 ms until it holds or the timeout passes.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

} // namespace mirab::e2e
