#include "SimProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mirab::test {

namespace {

constexpr int kAnswerMs = 5000;

bool WriteAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::write(fd, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

SimProcess::SimProcess(const std::filesystem::path& folder, std::vector<std::string> options)
    : socket_(folder / "mouse.sock"), log_(folder / "reports.log") {
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        return;
    }
    std::vector<std::string> args{MIRAB_SIM_PATH, socket_.string(), "--log", log_.string()};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // Other threads may run: the child does nothing but what is safe after fork.
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toSim_ = in[1];
    fromSim_ = out[0];
    ready_ = pid_ > 0 && ReadLine(kAnswerMs) == "ready";
}

SimProcess::~SimProcess() {
    if (pid_ > 0) {
        // Closing stdin ends the simulator; a kill makes sure of it.
        ::close(toSim_);
        toSim_ = -1;
        while (!ReadLine(kAnswerMs).empty()) {
        }
        Kill();
    }
    for (const int fd : {toSim_, fromSim_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void SimProcess::Kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

std::string SimProcess::ReadLine(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd entry{fromSim_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
            return "";
        }
        char chunk[4096];
        const ssize_t n = ::read(fromSim_, chunk, sizeof chunk);
        if (n <= 0) {
            return "";
        }
        pending_.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string SimProcess::Command(const std::string& line) {
    if (!WriteAll(toSim_, line + "\n")) {
        return "";
    }
    return ReadLine(kAnswerMs);
}

bool SimProcess::CommandsOk(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    bool ok = WriteAll(toSim_, text);
    for (std::size_t i = 0; ok && i < lines.size(); ++i) {
        ok = ReadLine(kAnswerMs) == "ok";
    }
    return ok;
}

std::vector<std::string> SimProcess::LogLines() const {
    std::ifstream in(log_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace mirab::test
