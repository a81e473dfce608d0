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

    // Runs on the listener's thread with the activation token the knocking start came
    // with (its XDG_ACTIVATION_TOKEN or startup id; empty when none), which lets the
    // desktop raise the running window for it.
    using KnockHandler = std::function<void(const std::string& activationToken)>;
    // The longest token passed on; longer ones, or ones with other than printable ASCII,
    // are dropped.
    static constexpr std::size_t kMaxTokenLength = 255;

    // name: the lock's name.
    SingleInstance(std::string name, KnockHandler onKnock);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Result Acquire();

    // Why Acquire gave kUnguarded, in a sentence.
    const std::string& Problem() const { return problem_; }

    // Tells the running instance to show itself; false when nobody answered. The token
    // goes along where the system has such tokens (not on Windows).
    bool KnockOnRunning(const std::string& activationToken = {}) const;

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
    KnockHandler onKnock_;
    std::string problem_;
    std::unique_ptr<State> state_;
    std::thread listener_;
};

} // namespace mirab::platform
