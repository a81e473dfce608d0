#pragma once

#include <string>
#include <string_view>

namespace mirab::hid {

// One end of the simulated mouse's socket: text lines of at most kMaxLine bytes over a
// non-blocking Unix stream socket. Writing never raises SIGPIPE; a peer that sends an
// over-long line counts as broken.
class LineChannel {
public:
    static constexpr std::size_t kMaxLine = 1024;

    enum class Read { kLine, kNothing, kClosed };

    LineChannel() = default;
    explicit LineChannel(int fd);
    ~LineChannel();
    LineChannel(LineChannel&& other) noexcept;
    LineChannel& operator=(LineChannel&& other) noexcept;

    // Connects to a listening socket owned by this user; closed when that fails.
    static LineChannel Connect(const std::string& path);

    int Fd() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // Appends the newline; waits at most timeoutMs for room in the socket.
    bool WriteLine(std::string_view line, int timeoutMs);

    // The next complete line without its newline, if one has arrived.
    Read TryReadLine(std::string& line);
    Read ReadLine(std::string& line, int timeoutMs);

private:
    int fd_ = -1;
    std::string buffer_;
};

// The peer of a connected Unix socket runs as this process's user.
bool PeerIsSameUser(int fd);

} // namespace mirab::hid
