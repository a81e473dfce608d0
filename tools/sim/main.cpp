/*
 * Reads the command line, sets up the starting state and log, and hands both to the server. Once
 * the socket listens it prints "ready" and stays in Run until the server ends. A bad command line
 * exits with 2, and a log or socket that cannot be opened with 1.
 */
#include "MouseState.h"
#include "SimServer.h"

#include "platform/ProgramInfo.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kUsage =
    "usage: mirab-mouse-sim SOCKET [--log FILE] [--unplugged]\n"
    "\n"
    "A simulated MIRAB mouse with both links. The driver libraries reach it when\n"
    "MIRAB_SIM_SOCKET=SOCKET. Feature reports are logged as 'LINK HEX' lines to FILE or\n"
    "stdout; control commands are read on stdin, one a line (see mirab-mouse-sim(1)).\n"
    "\n"
    "  --log FILE    log the feature reports to FILE instead of stdout\n"
    "  --unplugged   start with the receiver unplugged\n"
    "  --help        show this text\n"
    "  --version     show the version\n";

struct Options {
    std::string socket;
    std::string log;
    bool unplugged = false;
};

bool ParseOptions(const std::vector<std::string_view>& args, Options& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A "--log" with no word after it falls through to the last branch and is refused, as are
        // unknown options and a second socket path.
        if (args[i] == "--log" && i + 1 < args.size()) {
            options.log = args[++i];
        } else if (args[i] == "--unplugged") {
            options.unplugged = true;
        } else if (!args[i].starts_with("-") && options.socket.empty()) {
            options.socket = args[i];
        } else {
            return false;
        }
    }
    return !options.socket.empty();
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "mirab-mouse-sim: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    Options options;
    // Asked before ParseOptions, which would refuse a line without SOCKET.
    if (auto code = mirab::platform::AnswerInfoOptions(args, "mirab-mouse-sim", kUsage)) {
        return *code;
    }
    if (!ParseOptions(args, options)) {
        std::fputs(kUsage.data(), stderr);
        return 2;
    }
    std::FILE* log = stdout;
    // fopen runs only when a log was named; otherwise log stays stdout. Mode "w" empties an
    // existing file.
    if (!options.log.empty() && (log = std::fopen(options.log.c_str(), "w")) == nullptr) {
        return Fail("cannot write " + options.log + ": " + std::strerror(errno));
    }
    mirab::sim::MouseState state;
    // The cable starts out by default, so with --unplugged neither link is plugged.
    state.plugged[static_cast<std::size_t>(mirab::sim::Link::kReceiver)] = !options.unplugged;
    mirab::sim::SimServer server(state, log);
    std::string error;
    if (!server.Listen(options.socket, error)) {
        return Fail(error);
    }
    // Scripts wait for this line (or for the socket to appear) before they connect.
    std::puts("ready");
    std::fflush(stdout);
    const int code = server.Run();
    // The server is destroyed after this, but its destructor does not write to the log.
    if (log != stdout) {
        std::fclose(log);
    }
    return code;
}
