#include "SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace mirab::platform {

namespace fs = std::filesystem;

namespace {

constexpr char kKnock = '1';

bool IsPrivateFolder(const fs::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

bool FillAddress(const fs::path& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

bool PeerIsSameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

} // namespace

SingleInstance::SingleInstance(std::string name, std::function<void()> onKnock)
    : name_(std::move(name)), onKnock_(std::move(onKnock)) {}

SingleInstance::~SingleInstance() {
    StopListening();
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

void SingleInstance::StopListening() {
    if (listener_.joinable()) {
        const char stop = 0;
        [[maybe_unused]] const ssize_t n = ::write(wakeFd_[1], &stop, 1);
        listener_.join();
    }
    if (listenFd_ >= 0) {
        ::unlink(SocketPath().c_str());
    }
    for (int* fd : {&listenFd_, &wakeFd_[0], &wakeFd_[1]}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

fs::path SingleInstance::RuntimeFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        if (IsPrivateFolder(runtime)) {
            return runtime;
        }
    }
    const fs::path folder =
        fs::temp_directory_path() / ("mirab-mouse-" + std::to_string(::getuid()));
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

fs::path SingleInstance::SocketPath() const {
    return RuntimeFolder() / (name_ + ".sock");
}

bool SingleInstance::Acquire() {
    const fs::path folder = RuntimeFolder();
    if (!IsPrivateFolder(folder)) {
        return true; // nowhere safe to coordinate: run rather than refuse to start
    }
    lockFd_ = ::open((folder / (name_ + ".lock")).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
        return true; // without the lock the socket is not ours to replace
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd_);
        lockFd_ = -1;
        return false;
    }
    sockaddr_un address{};
    if (!FillAddress(SocketPath(), address) || ::pipe2(wakeFd_, O_CLOEXEC) != 0) {
        return true;
    }
    ::unlink(address.sun_path); // a stale socket of an instance that died
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const mode_t previous = ::umask(077);
    const bool bound =
        listenFd_ >= 0 &&
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(listenFd_, 4) == 0;
    ::umask(previous);
    if (bound) {
        listener_ = std::thread(&SingleInstance::Listen, this);
    }
    return true;
}

void SingleInstance::Listen() {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_[0], POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[1].revents != 0) {
            return;
        }
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            // Out of descriptors or memory: the socket stays readable, so wait a little
            // (or for the stop) instead of spinning.
            if (errno != EINTR && errno != ECONNABORTED) {
                ::poll(&fds[1], 1, 100);
            }
            continue;
        }
        char knock = 0;
        pollfd wait{client, POLLIN, 0};
        const bool knocked = PeerIsSameUser(client) && ::poll(&wait, 1, 1000) > 0 &&
                             ::read(client, &knock, 1) == 1 && knock == kKnock;
        ::close(client);
        if (knocked && onKnock_) {
            onKnock_();
        }
    }
}

bool SingleInstance::KnockOnRunning() const {
    sockaddr_un address{};
    if (!FillAddress(SocketPath(), address)) {
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool sent = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      ::write(fd, &kKnock, 1) == 1;
    ::close(fd);
    return sent;
}

} // namespace mirab::platform
