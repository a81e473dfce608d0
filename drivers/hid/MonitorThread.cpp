/*
 * Polls a device watch on its own thread until a byte in a pipe ends the loop. Start sets the
 * watch and sink before launching the thread, and Stop joins it before releasing the watch, so the
 * loop needs no lock.
 */
#include "MonitorThread.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace mirab::hid {

MonitorThread::~MonitorThread() {
    Stop();
}

// The sink is kept by pointer and must outlive the run.
bool MonitorThread::Start(std::unique_ptr<DeviceWatch> watch, DeviceEventSink& sink) {
    Stop();
    if (!watch || ::pipe2(wakeFds_, O_CLOEXEC) != 0) {
        return false;
    }
    watch_ = std::move(watch);
    sink_ = &sink;
    thread_ = std::thread(&MonitorThread::Run, this);
    return true;
}

void MonitorThread::Stop() {
    if (thread_.joinable()) {
        const char stop = 0;
        while (::write(wakeFds_[1], &stop, 1) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    for (int& fd : wakeFds_) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
    watch_.reset();
}

void MonitorThread::Run() {
    for (;;) {
        // Built anew each round, as the watch's descriptors may change.
        std::vector<pollfd> entries{{wakeFds_[0], POLLIN, 0}};
        for (const int fd : watch_->Fds()) {
            entries.push_back({fd, POLLIN, 0});
        }
        if (::poll(entries.data(), entries.size(), watch_->TimeoutMs()) < 0 && errno != EINTR) {
            return;
        }
        // Tested before Service, so a stop wins over device events from the same poll.
        if (entries[0].revents != 0) {
            return;
        }
        watch_->Service(*sink_);
    }
}

} // namespace mirab::hid
