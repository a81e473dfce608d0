/*
 * Starts a child program with its output in a file and its input on a pipe, and keeps track of how
 * it ends. The exit status is collected once and kept in status_, which WaitExit and Kill look at
 * first, since a reaped pid may come to belong to another process. The waiting is done by polling
 * in WaitUntil.
 */
#include "Process.h"

#include "TempDataDir.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace mirab::e2e {

Process::Process(std::vector<std::string> argv, std::map<std::string, std::string> env,
                 std::filesystem::path outputFile)
    : outputFile_(std::move(outputFile)) {
    // A child that died must fail the test, not kill it on the next write.
    std::signal(SIGPIPE, SIG_IGN);
    // Close-on-exec keeps these descriptors out of children started later; one that held the write
    // end would keep this child from ever seeing end-of-file. The dup2 copies lose the flag and
    // stay open in the program.
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0) {
        return;
    }
    const int out = ::open(outputFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(input[0], 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        // Laid over the inherited environment, in the child alone.
        for (const auto& [name, value] : env) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> args;
        for (std::string& arg : argv) {
            args.push_back(arg.data());
        }
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(out);
    stdinFd_ = input[1];
}

Process::~Process() {
    CloseInput();
    Kill();
}

void Process::WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t n = ::write(stdinFd_, text.data(), text.size());
}

void Process::CloseInput() {
    if (stdinFd_ >= 0) {
        ::close(stdinFd_);
        stdinFd_ = -1;
    }
}

std::optional<int> Process::WaitExit(std::chrono::milliseconds timeout) {
    // After a failed pipe or fork pid_ is -1 and there is no status, which a caller sees as still
    // running.
    if (status_ || pid_ <= 0) {
        return status_;
    }
    WaitUntil(
        [&] {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // Death by a signal counts as 128 plus its number, as in a shell: SIGKILL gives
                // 137.
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            return status_.has_value();
        },
        timeout);
    return status_;
}

void Process::Kill() {
    // After a failed start this guard is vital: kill with pid -1 would signal all the processes it
    // may reach.
    if (pid_ <= 0 || status_) {
        return;
    }
    ::kill(pid_, SIGTERM);
    if (!WaitExit(std::chrono::seconds(3))) {
        ::kill(pid_, SIGKILL);
        WaitExit(std::chrono::seconds(3));
    }
}

std::string Process::Output() const {
    return test::ReadAll(outputFile_);
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Checked before the clock, so a timeout of 0 still gets one look.
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // A last line without its newline is still being written.
    if (!text.empty() && text.back() != '\n') {
        lines.pop_back();
    }
    return lines;
}

} // namespace mirab::e2e
