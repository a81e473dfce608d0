/*
 * Works out what state a simulated mouse should report after a full reset, by running a second
 * simulator beside the rig's own. The reports that mirabctl prints for a settings file go to that
 * simulator over its socket; then its status is asked for on stdin and read back from its output
 * file. OnBoard makes the same cut from either simulator's status, so a test can compare the two
 * strings directly.
 */
#include "OnBoard.h"

#include "RunCommand.h"

#include <cstring>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace mirab::e2e {

// The closing quote in the first key keeps it from matching "profiles". A status holding
// "profile":3 followed by a comma gives that pair, a comma, and then everything from "profiles" to
// the end.
std::string OnBoard(const std::string& status) {
    const auto profile = status.find("\"profile\":");
    const auto profiles = status.find("\"profiles\":");
    if (profile == std::string::npos || profiles == std::string::npos) {
        return {};
    }
    const auto end = status.find(',', profile);
    return status.substr(profile, end - profile) + "," + status.substr(profiles);
}

namespace {

// One line from a socket whose reads time out.
std::string ReadLine(int fd) {
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') {
        line += c;
    }
    return line;
}

} // namespace

std::string OnBoardAfterFullReset(const Rig& rig, const std::filesystem::path& settings) {
    const test::CommandRun reports = test::RunCommand(Binary("mirabctl") + " reports " +
                                                      settings.string() + " --code 0 --arg 1");
    const auto socketPath = rig.Folder() / "reference.sock";
    Process reference({Binary("mirab-mouse-sim"), socketPath.string(), "--log",
                       (rig.Folder() / "reference.log").string()},
                      {}, rig.Folder() / "reference.out");
    if (reports.status != 0 ||
        !WaitUntil([&] { return std::filesystem::exists(socketPath); }, kStartTimeout)) {
        return {};
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const timeval limit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string answers;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        std::string text = "open receiver\n";
        std::istringstream lines(reports.out);
        for (std::string line; std::getline(lines, line);) {
            text += "feature " + line + "\n";
        }
        [[maybe_unused]] const ssize_t n = ::write(fd, text.data(), text.size());
        // One answer for the open line and one for each of the 21 reports of a full reset. They
        // are read before the status is asked for, so that the reports have been taken in by then;
        // a read that gets nothing gives up after 5 s.
        for (int i = 0; i < 22; ++i) {
            answers += ReadLine(fd) + ";";
        }
    }
    ::close(fd);
    reference.WriteLine("status");
    std::string status;
    WaitUntil(
        [&] {
            std::istringstream out(reference.Output());
            for (std::string line; std::getline(out, line);) {
                if (line.starts_with("{")) {
                    status = line;
                }
            }
            return !status.empty();
        },
        kEventTimeout);
    reference.WriteLine("quit");
    return OnBoard(status);
}

} // namespace mirab::e2e
