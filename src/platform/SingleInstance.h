#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace mirab::platform {

// One running instance per user. The first holds a lock file and listens on a local
// socket beside it, owner-only, in the user's runtime folder; a later start finds the
// lock taken and knocks on the socket instead. Only knocks from the same user count.
class SingleInstance {
public:
    // name: the lock's name; onKnock runs on the listener's thread.
    SingleInstance(std::string name, std::function<void()> onKnock);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process is the first; it then listens until destroyed.
    bool Acquire();

    // Tells the running instance to show itself; false when nobody answered.
    bool KnockOnRunning() const;

    // Stops answering knocks (the socket goes) while the lock stays held until
    // destruction: a later start then knows this instance is on its way out.
    void StopListening();

    // The folder the lock and socket live in: $XDG_RUNTIME_DIR, else a private folder
    // under the temporary directory.
    static std::filesystem::path RuntimeFolder();

private:
    void Listen();
    std::filesystem::path SocketPath() const;

    std::string name_;
    std::function<void()> onKnock_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    int wakeFd_[2] = {-1, -1};
    std::thread listener_;
};

} // namespace mirab::platform
