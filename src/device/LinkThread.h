#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mirab::device {

// The thread that opens and closes the driver links, so that the UI thread never waits
// on a driver. Jobs run one at a time in the order they fall due; a job posted with a
// delay is a single-shot timer on this thread.
class LinkThread {
public:
    using Job = std::function<void()>;

    LinkThread();
    // Drops the jobs that are not yet due and waits for the one that runs.
    ~LinkThread();
    LinkThread(const LinkThread&) = delete;
    LinkThread& operator=(const LinkThread&) = delete;

    void Post(Job job, std::chrono::milliseconds delay = std::chrono::milliseconds(0));

    // No job waiting or running (tests settle on it).
    bool Idle() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        Clock::time_point due;
        std::uint64_t order;
        Job job;
    };

    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Entry> jobs_;
    std::uint64_t posted_ = 0;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace mirab::device
