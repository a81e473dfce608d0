#pragma once

#include "LineChannel.h"
#include "MouseState.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mirab::sim {

// The simulated mouse: listens on its socket for the driver libraries, reads control
// commands on stdin, logs every feature report it takes.
class SimServer {
public:
    SimServer(MouseState state, std::FILE* log);
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Creates the owner-only socket; it appears at path only once it listens.
    bool Listen(const std::string& path, std::string& error);
    // Serves until "quit", the end of stdin or a stop signal; returns the exit code.
    int Run();

    // For the commands.
    MouseState& State() { return state_; }
    void SetPlugged(Link link, bool plugged);
    // The mouse speaks through the cable when it is plugged, else through the receiver.
    void Report(std::uint32_t word);

private:
    enum class Role { kNew, kWatch, kDevice };
    struct Client {
        hid::LineChannel channel;
        Role role = Role::kNew;
        Link link = Link::kReceiver;
        bool drop = false;
    };

    void Accept();
    void ReadClient(Client& client);
    void Greet(Client& client, std::string_view line);
    void TakeFeature(Client& client, std::string_view hex);
    void Send(Client& client, std::string_view line);
    void SendToWatchers(Link link, std::string_view line);
    bool ReadCommands(bool& quit);
    void DropMarked();
    // The ppoll timeout until a pending battery report is due; none without one.
    std::optional<timespec> UntilPendingReport() const;
    void SendPendingReport();

    MouseState state_;
    std::FILE* log_;
    std::string path_;
    int listenFd_ = -1;
    std::string stdinBuffer_;
    std::vector<std::unique_ptr<Client>> clients_;
    // When the cable goes and the receiver stays, the mouse reports its battery and
    // sleep state on the receiver a moment later (after the cable's removal is out).
    std::optional<std::chrono::steady_clock::time_point> pendingReportAt_;
};

} // namespace mirab::sim
