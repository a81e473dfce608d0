#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace mirab::platform {

// One running instance per user. The first holds a lock file and listens on a local
// socket beside it, owner-only, in the user's runtime folder (on Windows: a named mutex
// of the user's session and a named pipe); a later start finds the lock taken and knocks
// on the socket instead. Only knocks from the same user count. Where neither the lock
// nor the socket can be had safely it never runs unguarded.
class SingleInstance {
public:
    enum class Result {
        kFirst,          // this process runs; it listens until destroyed
        kAlreadyRunning, // another instance holds the lock: knock on it and end
        kUnguarded,      // no safe lock or socket: Problem() says why; do not run
    };

    // name: the lock's name; onKnock runs on the listener's thread.
    SingleInstance(std::string name, std::function<void()> onKnock);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Result Acquire();

    // Why Acquire gave kUnguarded, in a sentence.
    const std::string& Problem() const { return problem_; }

    // Tells the running instance to show itself; false when nobody answered.
    bool KnockOnRunning() const;

    // Stops answering knocks (the socket goes) while the lock stays held until
    // destruction: a later start then knows this instance is on its way out.
    void StopListening();

#ifndef _WIN32
    // The folder the lock and socket live in: $XDG_RUNTIME_DIR, else a private folder
    // under the temporary directory.
    static std::filesystem::path RuntimeFolder();
#endif

private:
    struct State; // the system's handles

    // The system's lock: kFirst when this process now holds it.
    Result TakeLock();
    void Listen();
    Result Refuse(std::string problem);
    bool StartListening(std::string& problem);

    std::string name_;
    std::function<void()> onKnock_;
    std::string problem_;
    std::unique_ptr<State> state_;
    std::thread listener_;
};

} // namespace mirab::platform
