// What a simulated-mouse peer may send the driver libraries: the byte stream arrives in
// pieces of any size over a real socket pair, and the line reader hands out exactly the
// lines that were sent, in order, until the peer closes or a line grows too long; each
// line then goes through the words the libraries parse. The input is a sequence of
// (piece length, piece) read by FuzzedDataProvider.
#include "FuzzSupport.h"

#include "LineChannel.h"
#include "SimProtocol.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

using namespace mirab;
using namespace mirab::hid;

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

void CheckWords(std::string_view line) {
    const auto [verb, rest] = sim::SplitVerb(line);
    const bool split = line.find(' ') != std::string_view::npos;
    fuzz::Require(verb.find(' ') == std::string_view::npos &&
                      (split ? std::string(verb) + ' ' + std::string(rest) == line
                             : verb == line && rest.empty()),
                  "a line splits into its verb and the rest at the first space");
    if (const auto bytes = sim::FromHex(rest)) {
        fuzz::Require(bytes->size() <= sim::kMaxReport && sim::ToHex(*bytes) == Lower(rest),
                      "a report in hex reads back as the same hex");
    }
    if (const auto word = sim::ParseWord(rest)) {
        fuzz::Require(sim::FormatWord(*word) == Lower(rest), "a status word reads back as itself");
    }
}

// Reads every line that is complete now; false once the channel counts as closed.
bool DrainLines(LineChannel& reader, const std::string& sent, std::size_t& taken) {
    std::string line;
    for (;;) {
        switch (reader.TryReadLine(line)) {
        case LineChannel::Read::kLine:
            fuzz::Require(sent.compare(taken, line.size() + 1, line + '\n') == 0,
                          "a line read is the next line sent");
            fuzz::Require(line.size() <= LineChannel::kMaxLine, "no line is longer than the limit");
            taken += line.size() + 1;
            CheckWords(line);
            break;
        case LineChannel::Read::kNothing:
            return true;
        case LineChannel::Read::kClosed:
            return false;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int fds[2];
    fuzz::Require(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0,
                  "a socket pair can be made");
    LineChannel reader(fds[0]);
    FuzzedDataProvider provider(data, size);
    std::string sent;
    std::size_t taken = 0;
    bool open = true;
    while (open && provider.remaining_bytes() > 0) {
        const auto length = provider.ConsumeIntegralInRange<std::size_t>(1, 2048);
        const std::string piece = provider.ConsumeBytesAsString(length);
        fuzz::Require(::send(fds[1], piece.data(), piece.size(), MSG_NOSIGNAL) ==
                          static_cast<ssize_t>(piece.size()),
                      "a piece fits into the socket");
        sent += piece;
        open = DrainLines(reader, sent, taken);
    }
    ::close(fds[1]);
    if (open) {
        fuzz::Require(!DrainLines(reader, sent, taken), "the reader sees the peer close");
    } else {
        // Given up on a line: no newline came within the longest line and its end.
        fuzz::Require(sent.find('\n', taken) > taken + LineChannel::kMaxLine,
                      "the reader gives up only on a line longer than the limit");
    }
    return 0;
}
