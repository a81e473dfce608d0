#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace mirab::test {

// A running mirab-mouse-sim with its socket and log in a private folder. Commands go
// to its stdin; every wait is bounded. The process never outlives the object.
class SimProcess {
public:
    explicit SimProcess(const std::filesystem::path& folder, std::vector<std::string> options = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool IsReady() const { return ready_; }
    const std::filesystem::path& Socket() const { return socket_; }
    std::vector<std::string> LogLines() const;

    // Sends one command line and returns its answer ("" when none came in time).
    std::string Command(const std::string& line);
    // Sends every line, then reads all their answers; true when each was "ok".
    bool CommandsOk(const std::vector<std::string>& lines);
    // Ends the process at once, as a crash would.
    void Kill();

private:
    std::string ReadLine(int timeoutMs);

    std::filesystem::path socket_;
    std::filesystem::path log_;
    pid_t pid_ = -1;
    int toSim_ = -1;
    int fromSim_ = -1;
    std::string pending_;
    bool ready_ = false;
};

} // namespace mirab::test
