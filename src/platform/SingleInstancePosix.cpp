/*
 * Guards against a second instance with flock on a lock file and takes knocks on a Unix socket
 * beside it. Once the lock is held, StartListening binds the socket and starts a thread in Listen,
 * which polls the socket and a wake pipe. A knock is one byte, followed by an optional token that
 * ends when the sender closes. StopListening writes to the pipe, joins the thread and only then
 * closes the descriptors that the thread uses.
 */
#include "SingleInstance.h"

#include <algorithm>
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

// lstat does not follow a symbolic link, so a link to a folder fails. Mode 0700 passes; 0750
// fails, as 0750 & 077 leaves 050.
bool IsPrivateFolder(const fs::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

bool FillAddress(const fs::path& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The terminating zero must fit as well: where sun_path has 108 bytes, as on Linux, 107
    // characters are the most.
    if (text.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// The kernel supplies these credentials; they are not data that the client sends.
bool PeerIsSameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

fs::path SocketPath(const std::string& name) {
    return SingleInstance::RuntimeFolder() / (name + ".sock");
}

// Spaces and control characters fail, and so do bytes above 0x7F, whether char is signed or not.
// An empty token passes.
bool IsTokenText(const std::string& token) {
    return token.size() <= SingleInstance::kMaxTokenLength &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// What follows the knock up to the end of the stream, within a second: the token.
std::string ReadToken(int client) {
    std::string token;
    char buffer[64];
    pollfd wait{client, POLLIN, 0};
    // Reading stops once the token is too long: four full reads give 256 bytes, over the limit of
    // 255, and IsTokenText then drops it whole.
    while (token.size() <= SingleInstance::kMaxTokenLength && ::poll(&wait, 1, 1000) > 0) {
        const ssize_t n = ::read(client, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        token.append(buffer, static_cast<std::size_t>(n));
    }
    return IsTokenText(token) ? token : std::string();
}

} // namespace

// -1 marks a descriptor that is not open. Listen polls wakeFd[0]; StopListening writes to
// wakeFd[1].
struct SingleInstance::State {
    int lockFd = -1;
    int listenFd = -1;
    int wakeFd[2] = {-1, -1};
};

SingleInstance::SingleInstance(std::string name, KnockHandler onKnock)
    : name_(std::move(name)), onKnock_(std::move(onKnock)), state_(std::make_unique<State>()) {}

SingleInstance::~SingleInstance() {
    // The socket must go before the lock does. With the lock free first, a new instance could bind
    // its own socket and have it removed here.
    StopListening();
    if (state_->lockFd >= 0) {
        ::close(state_->lockFd);
    }
}

// Must not be called from the knock handler, which runs on the thread joined here. A second call
// finds nothing left to do.
void SingleInstance::StopListening() {
    if (listener_.joinable()) {
        const char stop = 0;
        [[maybe_unused]] const ssize_t n = ::write(state_->wakeFd[1], &stop, 1);
        listener_.join();
    }
    // An open listenFd means the socket file is this instance's own, so it may be removed.
    if (state_->listenFd >= 0) {
        ::unlink(SocketPath(name_).c_str());
    }
    for (int* fd : {&state_->listenFd, &state_->wakeFd[0], &state_->wakeFd[1]}) {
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
    // The user id keeps the users' folders apart. The folder may exist already; TakeLock checks
    // that it is private before using it.
    const fs::path folder =
        fs::temp_directory_path() / ("mirab-mouse-" + std::to_string(::getuid()));
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

SingleInstance::Result SingleInstance::Refuse(std::string problem) {
    problem_ = std::move(problem);
    if (state_->lockFd >= 0) {
        ::close(state_->lockFd); // a later start must find the same problem, not our lock
        state_->lockFd = -1;
    }
    return Result::kUnguarded;
}

SingleInstance::Result SingleInstance::TakeLock() {
    const fs::path folder = RuntimeFolder();
    if (!IsPrivateFolder(folder)) {
        return Refuse(folder.string() +
                      " is not a folder private to this user, so another instance cannot be "
                      "kept from running");
    }
    const fs::path lockFile = folder / (name_ + ".lock");
    // O_CLOEXEC matters for the lock: a program started from here would otherwise inherit the
    // descriptor and could keep the lock held after this process ends.
    state_->lockFd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (state_->lockFd < 0) {
        return Refuse("cannot open the lock " + lockFile.string() + ": " + std::strerror(errno));
    }
    // The lock belongs to the open file, not to its name, so a lock file left by a dead process
    // blocks nobody.
    if (::flock(state_->lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(state_->lockFd);
        state_->lockFd = -1;
        return Result::kAlreadyRunning;
    }
    return Result::kFirst;
}

bool SingleInstance::StartListening(std::string& problem) {
    const fs::path path = SocketPath(name_);
    sockaddr_un address{};
    if (!FillAddress(path, address)) {
        problem = "the socket path " + path.string() + " is too long";
        return false;
    }
    if (::pipe2(state_->wakeFd, O_CLOEXEC) != 0) {
        problem = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    ::unlink(address.sun_path); // a stale socket of an instance that died
    state_->listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // bind creates the socket file under this umask, so it is owner-only from the start. The umask
    // is process-wide and is put back right after.
    const mode_t previous = ::umask(077);
    const bool bound =
        state_->listenFd >= 0 &&
        ::bind(state_->listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(state_->listenFd, 4) == 0;
    // Saved before later calls can change errno.
    const int error = errno;
    ::umask(previous);
    if (!bound) {
        problem = "cannot listen at " + path.string() + ": " + std::strerror(error);
        if (state_->listenFd >= 0) {
            ::close(state_->listenFd);
            state_->listenFd = -1; // not ours: the destructor must not remove what is there
        }
        return false;
    }
    // Started last, when the descriptors that Listen reads are set.
    listener_ = std::thread(&SingleInstance::Listen, this);
    return true;
}

void SingleInstance::Listen() {
    pollfd fds[2] = {{state_->listenFd, POLLIN, 0}, {state_->wakeFd[0], POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // The stop is looked at before the socket, so waiting knocks do not delay it.
        if (fds[1].revents != 0) {
            return;
        }
        const int client = ::accept4(state_->listenFd, nullptr, nullptr, SOCK_CLOEXEC);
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
        // The user is checked before anything is read, and the timed poll keeps a silent client
        // from blocking the listener for good.
        const bool knocked = PeerIsSameUser(client) && ::poll(&wait, 1, 1000) > 0 &&
                             ::read(client, &knock, 1) == 1 && knock == kKnock;
        const std::string token = knocked ? ReadToken(client) : std::string();
        ::close(client);
        if (knocked && onKnock_) {
            onKnock_(token);
        }
    }
}

bool SingleInstance::KnockOnRunning(const std::string& activationToken) const {
    sockaddr_un address{};
    if (!FillAddress(SocketPath(name_), address)) {
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // An unfit token is left out but the knock still goes: the message is then just "1".
    const std::string message =
        kKnock + (IsTokenText(activationToken) ? activationToken : std::string());
    // True means that the message was handed to the socket, not that the handler has run.
    const bool sent =
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::write(fd, message.data(), message.size()) == static_cast<ssize_t>(message.size());
    ::close(fd);
    return sent;
}

} // namespace mirab::platform
