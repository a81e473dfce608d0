#include "SimWatch.h"

#include "SimConnection.h"
#include "SimProtocol.h"

namespace mirab::hid {

namespace {

constexpr int kReconnectMs = 200;

} // namespace

// Connecting here, on the caller's thread, means that every change the simulator makes
// after Open_DevMonitor returns is seen; the state found now is no change.
SimWatch::SimWatch(std::string socketPath, DeviceId id)
    : socketPath_(std::move(socketPath)), id_(id) {
    Connect();
}

bool SimWatch::Connect() {
    channel_ = ConnectSim(socketPath_, sim::kWatch, id_);
    std::string line;
    if (channel_.ReadLine(line, kSimAnswerMs) != LineChannel::Read::kLine ||
        (line != sim::kPlugged && line != sim::kUnplugged)) {
        channel_.Close();
        return false;
    }
    plugged_ = line == sim::kPlugged;
    return true;
}

std::vector<int> SimWatch::Fds() const {
    if (channel_.IsOpen()) {
        return {channel_.Fd()};
    }
    return {};
}

int SimWatch::TimeoutMs() const {
    return channel_.IsOpen() ? -1 : kReconnectMs;
}

void SimWatch::Service(DeviceEventSink& sink) {
    if (!channel_.IsOpen()) {
        const bool wasPlugged = plugged_;
        if (Connect() && plugged_ != wasPlugged) {
            sink.Arrived(plugged_);
        }
        return;
    }
    std::string line;
    for (;;) {
        switch (channel_.TryReadLine(line)) {
        case LineChannel::Read::kLine:
            Handle(line, sink);
            break;
        case LineChannel::Read::kNothing:
            return;
        case LineChannel::Read::kClosed:
            Lost(sink);
            return;
        }
    }
}

void SimWatch::Lost(DeviceEventSink& sink) {
    channel_.Close();
    SetPlugged(false, sink);
}

void SimWatch::SetPlugged(bool plugged, DeviceEventSink& sink) {
    if (plugged != plugged_) {
        plugged_ = plugged;
        sink.Arrived(plugged);
    }
}

// Lines the library does not understand are skipped: the simulator is outside input.
void SimWatch::Handle(std::string_view line, DeviceEventSink& sink) {
    const auto [verb, rest] = sim::SplitVerb(line);
    if (line == sim::kPlugged || line == sim::kUnplugged) {
        SetPlugged(line == sim::kPlugged, sink);
    } else if (verb == sim::kStatus) {
        if (const auto word = sim::ParseWord(rest)) {
            sink.Status(*word);
        }
    }
}

} // namespace mirab::hid
