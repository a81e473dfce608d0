/*
 * Moves newline-ended text over a Unix stream socket whose waiting is all done in poll, against a
 * steady-clock deadline. A failed Connect gives a closed channel, on which reads return kClosed
 * and writes return false, so a caller may check just its last step. Received bytes gather in
 * buffer_ until a newline completes a line; the rest stays for the next read.
 */
#include "LineChannel.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace mirab::hid {

namespace {

using Clock = std::chrono::steady_clock;

int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool WaitFor(int fd, short events, int timeoutMs) {
    pollfd entry{fd, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    // Also true on a hang-up or error, which poll reports unasked; the caller's next send or recv
    // then meets it.
    return ready > 0;
}

} // namespace

// Takes ownership of fd; a negative one makes a closed channel.
LineChannel::LineChannel(int fd) : fd_(fd) {
    if (fd_ >= 0) {
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
}

LineChannel::~LineChannel() {
    Close();
}

LineChannel::LineChannel(LineChannel&& other) noexcept
    : fd_(other.fd_), buffer_(std::move(other.buffer_)) {
    // Without this both destructors would close the same descriptor.
    other.fd_ = -1;
}

LineChannel& LineChannel::operator=(LineChannel&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        buffer_ = std::move(other.buffer_);
        other.fd_ = -1;
    }
    return *this;
}

LineChannel LineChannel::Connect(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its closing zero: with the 108 bytes Linux gives sun_path, 107 is
    // the longest accepted.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return {};
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    LineChannel channel(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!channel.IsOpen()) {
        return {};
    }
    // A local connect completes or fails at once, even on a non-blocking socket.
    if (::connect(channel.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        !PeerIsSameUser(channel.fd_)) {
        return {};
    }
    return channel;
}

void LineChannel::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // Bytes left from this connection must not be read as the start of a line from another.
    buffer_.clear();
}

bool LineChannel::WriteLine(std::string_view line, int timeoutMs) {
    if (fd_ < 0) {
        return false;
    }
    std::string text(line);
    text += '\n';
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t sent = 0;
    // A stream socket may take only part of the text, so each round goes on from what was sent.
    while (sent < text.size()) {
        const ssize_t n = ::send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN && WaitFor(fd_, POLLOUT, RemainingMs(deadline))) {
            continue;
        } else {
            // Part of the line may already be out, so after a failure another line could run into
            // it.
            return false;
        }
    }
    return true;
}

LineChannel::Read LineChannel::TryReadLine(std::string& line) {
    while (fd_ >= 0) {
        // Buffered lines are served before the socket is read: if two arrive in one chunk, the
        // second call returns without a recv.
        if (const auto end = buffer_.find('\n'); end != std::string::npos) {
            // A line may end in the same chunk that takes it past the limit.
            if (end > kMaxLine) {
                return Read::kClosed;
            }
            line.assign(buffer_, 0, end);
            buffer_.erase(0, end + 1);
            return Read::kLine;
        }
        // No newline can make this line short enough any more. Stopping here keeps the buffer to
        // 1024 + 512 bytes at most.
        if (buffer_.size() > kMaxLine) {
            return Read::kClosed;
        }
        char chunk[512];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return Read::kNothing;
        } else {
            // Reached with n at 0 when the peer has closed; an unfinished line in the buffer is
            // not handed out.
            return Read::kClosed;
        }
    }
    return Read::kClosed;
}

// poll may wake for half a line, so each round waits only for what is left of the one deadline. A
// timeout of 0 still makes one try.
LineChannel::Read LineChannel::ReadLine(std::string& line, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const Read result = TryReadLine(line);
        if (result != Read::kNothing) {
            return result;
        }
        const int left = RemainingMs(deadline);
        if (left == 0 || !WaitFor(fd_, POLLIN, left)) {
            return Read::kNothing;
        }
    }
}

// Asks the kernel for the peer's uid; a failed query counts as another user.
bool PeerIsSameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

} // namespace mirab::hid
