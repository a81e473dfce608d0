#include "LinkThread.h"

#include <algorithm>

namespace mirab::device {

LinkThread::LinkThread() : thread_([this] { Run(); }) {}

LinkThread::~LinkThread() {
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void LinkThread::Post(Job job, std::chrono::milliseconds delay) {
    {
        std::lock_guard guard(mutex_);
        jobs_.push_back({Clock::now() + delay, posted_++, std::move(job)});
    }
    wake_.notify_all();
}

bool LinkThread::Idle() const {
    std::lock_guard guard(mutex_);
    return jobs_.empty() && !running_;
}

void LinkThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            return;
        }
        // The earliest due; of those due together, the first posted.
        const auto next =
            std::min_element(jobs_.begin(), jobs_.end(), [](const Entry& a, const Entry& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        // A copy: posting while this waits may move the jobs.
        const Clock::time_point due = next->due;
        if (due > Clock::now()) {
            wake_.wait_until(lock, due);
            continue; // something sooner may have come meanwhile
        }
        Job job = std::move(next->job);
        jobs_.erase(next);
        running_ = true;
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
    }
}

} // namespace mirab::device
