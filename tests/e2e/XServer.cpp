#include "XServer.h"

#include "RunCommand.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mirab::e2e {

namespace {

// Reads the display number that Xvfb writes to -displayfd once it accepts clients.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    pollfd wait{fd, POLLIN, 0};
    while (::poll(&wait, 1, 10000) > 0) {
        char c;
        if (::read(fd, &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    return number;
}

} // namespace

XServer::XServer(const std::filesystem::path& workDir, std::vector<std::string> extraArgs)
    : workDir_(workDir) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return;
    }
    // Built before the fork: the child only execs.
    std::vector<std::string> args{"Xvfb",     "-displayfd", std::to_string(fds[1]),
                                  "-noreset", "-nolisten",  "tcp",
                                  "-screen",  "0",          "1920x1080x24"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    xvfbPid_ = ::fork();
    if (xvfbPid_ == 0) {
        ::close(fds[0]);
        const int log = ::open((workDir_ / "xvfb.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(log, 1);
        ::dup2(log, 2);
        ::execvp("Xvfb", argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    const std::string number = ReadDisplayNumber(fds[0]);
    ::close(fds[0]);
    if (!number.empty()) {
        display_ = ":" + number;
    }
}

XServer::~XServer() {
    Stop();
}

void XServer::Stop() {
    windowManager_.reset();
    tray_.reset();
    if (xvfbPid_ > 0) {
        ::kill(xvfbPid_, SIGTERM);
        ::waitpid(xvfbPid_, nullptr, 0);
        xvfbPid_ = -1;
    }
}

bool XServer::StartTray() {
    tray_ = std::make_unique<Process>(
        std::vector<std::string>{"trayer", "--edge", "top", "--align", "right", "--widthtype",
                                 "pixel", "--width", "200", "--height", "32"},
        std::map<std::string, std::string>{{"DISPLAY", display_}}, workDir_ / "trayer.log");
    return WaitUntil([&] { return !Run("xdotool search --class trayer 2>/dev/null").empty(); },
                     std::chrono::seconds(10));
}

bool XServer::StartWindowManager() {
    windowManager_ = std::make_unique<Process>(
        std::vector<std::string>{"openbox", "--sm-disable"},
        std::map<std::string, std::string>{{"DISPLAY", display_}}, workDir_ / "openbox.log");
    const bool up = WaitUntil(
        [&] {
            return Run("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
                   std::string::npos;
        },
        std::chrono::seconds(10));
    // The first faked key switches the server to the test keyboard's map; openbox takes
    // its bindings anew then and misses keys that come meanwhile (an Alt+F4 as the first
    // key went unseen). A key nobody binds makes that switch now.
    if (up) {
        Run("xdotool key shift");
    }
    return up;
}

std::string XServer::Run(const std::string& command) const {
    return test::RunCommand("DISPLAY=" + display_ + " " + command).out;
}

} // namespace mirab::e2e
