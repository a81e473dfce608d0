/*
 * Serves the simulated mouse from one thread, in a loop around ppoll on the listening socket,
 * stdin and the clients. Listen must succeed before Run. A client's first line makes it a watcher,
 * which is sent plug and status lines, or a device, whose feature reports change the state.
 * Commands from stdin act on that same state and can send lines to watchers or cut devices off. A
 * client to be removed is only marked, and DropMarked erases it later in the round.
 */
#include "SimServer.h"

#include "SimCommands.h"
#include "SimProtocol.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace mirab::sim {

namespace proto = hid::sim;

namespace {

// A client that does not read its socket is dropped rather than allowed to stall the mouse.
constexpr int kClientWriteMs = 0;
constexpr std::size_t kMaxCommandLine = 4096;
constexpr std::chrono::milliseconds kReportAfterCable{300};

// The handler does no more than set this flag, a type the language lets a signal handler write;
// Run tests it before each round.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int) {
    stopSignal = 1;
}

// Stop signals stay blocked except inside ppoll, so none is lost between two waits.
sigset_t BlockStopSignals() {
    // SIGPIPE is ignored too, because its default action would end the process on a write to a
    // pipe or socket whose reader has gone.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    sigset_t blocked;
    sigset_t previous;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &blocked, &previous);
    // Both signals are taken out even if the process was started with them blocked, so that ppoll
    // can always be interrupted by them.
    sigdelset(&previous, SIGINT);
    sigdelset(&previous, SIGTERM);
    return previous;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The terminator must fit as well. Where sun_path has 108 bytes, as on Linux, the longest path
    // is 107.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Refuses to replace anything but a socket nobody listens on any more.
bool PathIsFree(const std::string& path, std::string& error) {
    // lstat does not follow a symbolic link, so a link at the path is refused as not a socket.
    // When lstat fails the path counts as free, and any real trouble is left to bind or rename to
    // report.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return true;
    }
    if (!S_ISSOCK(info.st_mode)) {
        error = path + " exists and is not a socket";
        return false;
    }
    // A socket file outlives its process, so connecting is what tells a live listener from a
    // leftover.
    if (hid::LineChannel::Connect(path).IsOpen()) {
        error = "another simulated mouse listens on " + path;
        return false;
    }
    return true;
}

void WriteLine(std::FILE* out, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    // Without the flush, a reader on a pipe would not get its answer until the buffer filled.
    std::fflush(out);
}

} // namespace

SimServer::SimServer(MouseState state, std::FILE* log) : state_(std::move(state)), log_(log) {}

SimServer::~SimServer() {
    // path_ is set only when Listen succeeds, so after a failed Listen the socket of another
    // process at that path is not removed.
    clients_.clear();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(path_.c_str());
    }
}

bool SimServer::Listen(const std::string& path, std::string& error) {
    // The socket is bound under a name with the process id, such as "mouse.tmp1234" for "mouse",
    // and renamed once it listens. Since the longer name passes the length check, the final one
    // fits too.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    sockaddr_un address{};
    if (!FillAddress(temporary, address)) {
        error = "socket path too long: " + path;
        return false;
    }
    if (!PathIsFree(path, error)) {
        return false;
    }
    ::unlink(temporary.c_str());
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The mask leaves the new socket with mode 0600. It holds for the whole process, so it is put
    // back right after bind.
    const mode_t previous = ::umask(0177);
    const bool bound =
        listenFd_ >= 0 &&
        ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    // rename replaces a leftover socket in one step, so the path is not missing in between.
    if (!bound || ::listen(listenFd_, 16) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // The message is built before unlink, which could overwrite errno.
        error = "cannot listen on " + path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    path_ = path;
    return true;
}

int SimServer::Run() {
    const sigset_t waitMask = BlockStopSignals();
    bool quit = false;
    bool stdinOpen = true;
    while (!quit && stopSignal == 0) {
        // Entry 0 is the listener, entry 1 is stdin and client i has entry 2 + i. The list is
        // rebuilt each round, and clients_ must keep its size and order until the client loop
        // below is done.
        std::vector<pollfd> entries{{listenFd_, POLLIN, 0}, {stdinOpen ? 0 : -1, POLLIN, 0}};
        for (const auto& client : clients_) {
            entries.push_back({client->channel.Fd(), POLLIN, 0});
        }
        const std::optional<timespec> timeout = UntilPendingReport();
        if (::ppoll(entries.data(), entries.size(), timeout ? &*timeout : nullptr, &waitMask) < 0) {
            // A stop signal ends the wait this way, and the loop condition then sees the flag.
            if (errno == EINTR) {
                continue;
            }
            return 1;
        }
        SendPendingReport();
        // Any event counts, not just POLLIN, so a hang-up also leads to a read that finds the end.
        if (entries[1].revents != 0) {
            stdinOpen = ReadCommands(quit);
        }
        // A closed stdin ends the mouse, so a parent that dies takes it along.
        quit = quit || !stdinOpen;
        for (std::size_t i = 0; i < clients_.size(); ++i) {
            if (entries[2 + i].revents != 0) {
                ReadClient(*clients_[i]);
            }
        }
        DropMarked();
        // Accepting comes last: a client added before the loop above would have no entry at 2 + i.
        if (entries[0].revents != 0) {
            Accept();
        }
    }
    return 0;
}

bool SimServer::ReadCommands(bool& quit) {
    char chunk[1024];
    const ssize_t n = ::read(0, chunk, sizeof chunk);
    // Zero bytes mean the end of stdin and an error closes it too, but an interrupted read leaves
    // it open.
    if (n <= 0) {
        return n < 0 && errno == EINTR;
    }
    stdinBuffer_.append(chunk, static_cast<std::size_t>(n));
    std::size_t end = 0;
    // One read can bring several commands or part of one. Whole lines run in order, the rest waits
    // for the next read, and nothing after "quit" is run.
    while (!quit && (end = stdinBuffer_.find('\n')) != std::string::npos) {
        std::string line = stdinBuffer_.substr(0, end);
        stdinBuffer_.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const CommandResult result = RunCommand(line, *this);
        WriteLine(stdout, result.answer);
        quit = result.quit;
    }
    // Checked once the whole lines are taken out, so many short commands together do not count
    // against the limit.
    if (stdinBuffer_.size() > kMaxCommandLine) {
        stdinBuffer_.clear();
        WriteLine(stdout, "error line too long");
    }
    return true;
}

void SimServer::Accept() {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        return;
    }
    if (!hid::PeerIsSameUser(fd)) {
        ::close(fd);
        return;
    }
    auto client = std::make_unique<Client>();
    client->channel = hid::LineChannel(fd);
    clients_.push_back(std::move(client));
}

void SimServer::ReadClient(Client& client) {
    std::string line;
    // Reads until nothing is left rather than one line a round, because ppoll reports only bytes
    // still in the socket. The test of drop also skips clients that a command marked earlier in
    // the round.
    while (!client.drop) {
        switch (client.channel.TryReadLine(line)) {
        case hid::LineChannel::Read::kLine:
            break;
        case hid::LineChannel::Read::kNothing:
            return;
        case hid::LineChannel::Read::kClosed:
            client.drop = true;
            return;
        }
        const auto [verb, rest] = proto::SplitVerb(line);
        // A watcher's further lines match no branch and are ignored, while a device gets an answer
        // to each line.
        if (client.role == Role::kNew) {
            Greet(client, line);
        } else if (client.role == Role::kDevice && verb == proto::kFeature) {
            TakeFeature(client, rest);
        } else if (client.role == Role::kDevice) {
            Send(client, proto::kFail);
        }
    }
}

void SimServer::Greet(Client& client, std::string_view line) {
    const auto [verb, rest] = proto::SplitVerb(line);
    const auto link = ParseLink(rest);
    if (!link || (verb != proto::kWatch && verb != proto::kOpen)) {
        // The answer must go out before drop is set, since Send writes nothing to a marked client.
        Send(client, std::string(proto::kError) + " expected 'watch LINK' or 'open LINK'");
        client.drop = true;
        return;
    }
    client.link = *link;
    // Watching works on an unplugged link too, and the first answer tells its present state;
    // opening needs the link plugged.
    if (verb == proto::kWatch) {
        client.role = Role::kWatch;
        Send(client, state_.IsPlugged(*link) ? proto::kPlugged : proto::kUnplugged);
    } else if (!state_.IsPlugged(*link)) {
        Send(client, std::string(proto::kError) + " unplugged");
        client.drop = true;
    } else {
        // A mouse tells its battery and sleep state as soon as its link opens.
        client.role = Role::kDevice;
        Send(client, std::string(proto::kOk) + ' ' + proto::FormatWord(state_.BatteryWord()));
    }
}

void SimServer::TakeFeature(Client& client, std::string_view hex) {
    const auto report = proto::FromHex(hex);
    if (!report || report->empty()) {
        Send(client, proto::kFail);
        return;
    }
    // After "fail-next 2" the next two readable reports fail and the third is taken. Unreadable
    // hex has already returned and does not use up the count. A report failed here is neither
    // logged nor applied.
    if (state_.failNext > 0) {
        --state_.failNext;
        Send(client, proto::kFail);
        return;
    }
    WriteLine(log_, std::string(LinkName(client.link)) + ' ' + proto::ToHex(*report));
    state_.ApplyReport(*report);
    Send(client, proto::kOk);
}

void SimServer::Send(Client& client, std::string_view line) {
    if (!client.drop && !client.channel.WriteLine(line, kClientWriteMs)) {
        // Marks instead of erasing, because callers may be walking clients_ at this point.
        client.drop = true;
    }
}

void SimServer::SendToWatchers(Link link, std::string_view line) {
    for (const auto& client : clients_) {
        if (client->role == Role::kWatch && client->link == link) {
            Send(*client, line);
        }
    }
}

void SimServer::SetPlugged(Link link, bool plugged) {
    // Without this return, watchers would get the same plug line again.
    if (state_.IsPlugged(link) == plugged) {
        return;
    }
    state_.plugged[static_cast<std::size_t>(link)] = plugged;
    SendToWatchers(link, plugged ? proto::kPlugged : proto::kUnplugged);
    if (link == Link::kCable && !plugged && state_.IsPlugged(Link::kReceiver)) {
        pendingReportAt_ = std::chrono::steady_clock::now() + kReportAfterCable;
    }
    // An unplugged link takes its open devices with it.
    for (const auto& client : clients_) {
        if (!plugged && client->role == Role::kDevice && client->link == link) {
            client->drop = true;
        }
    }
}

void SimServer::Report(std::uint32_t word) {
    // With both links out this picks the receiver, the test below fails and the word is dropped.
    const Link link = state_.IsPlugged(Link::kCable) ? Link::kCable : Link::kReceiver;
    if (state_.IsPlugged(link)) {
        SendToWatchers(link, std::string(proto::kStatus) + ' ' + proto::FormatWord(word));
    }
}

std::optional<timespec> SimServer::UntilPendingReport() const {
    if (!pendingReportAt_) {
        return std::nullopt;
    }
    // An overdue report gives zero, as ppoll refuses a negative timeout and Run would end with 1.
    // With 300 ms left the result is 0 seconds and 300000000 nanoseconds.
    const auto left = std::max(std::chrono::steady_clock::duration::zero(),
                               *pendingReportAt_ - std::chrono::steady_clock::now());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    return timespec{static_cast<time_t>(seconds.count()),
                    static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
}

void SimServer::SendPendingReport() {
    if (pendingReportAt_ && std::chrono::steady_clock::now() >= *pendingReportAt_) {
        pendingReportAt_.reset();
        Report(state_.BatteryWord());
    }
}

// Only between rounds of the loop, while no poll entry refers to a client.
void SimServer::DropMarked() {
    std::erase_if(clients_, [](const auto& client) { return client->drop; });
}

} // namespace mirab::sim
