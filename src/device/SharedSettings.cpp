#include "SharedSettings.h"

#include "model/SettingsStore.h"

#include <algorithm>

namespace mirab::device {

SharedSettings::SharedSettings() : SharedSettings(SaveDelays{}) {}

SharedSettings::SharedSettings(SaveDelays delays)
    : block_(std::make_unique<SettingsBlock>()), delays_(delays), saver_([this] { RunSaver(); }) {}

SharedSettings::~SharedSettings() {
    {
        std::lock_guard guard(saverMutex_);
        stopping_ = true;
    }
    saverWake_.notify_all();
    saver_.join();
    SaveIfAsked(); // nothing asked for is lost at exit
}

std::unique_ptr<SettingsBlock> SharedSettings::Snapshot() const {
    std::lock_guard guard(mutex_);
    return std::make_unique<SettingsBlock>(*block_);
}

bool SharedSettings::Save() {
    // The copy is taken inside the save lock so that the later save always holds the
    // later state; every change asked for before the copy is in it.
    std::lock_guard saving(saveMutex_);
    std::uint64_t asked = 0;
    {
        std::lock_guard guard(saverMutex_);
        asked = asked_;
        tried_ = std::max(tried_, asked);
    }
    if (!SaveSettings(*Snapshot())) {
        return false;
    }
    std::lock_guard guard(saverMutex_);
    covered_ = std::max(covered_, asked);
    return true;
}

void SharedSettings::SaveSoon() {
    {
        std::lock_guard guard(saverMutex_);
        const Clock::time_point now = Clock::now();
        if (asked_ == covered_) {
            firstAsked_ = now;
        }
        lastAsked_ = now;
        ++asked_;
    }
    saverWake_.notify_all();
}

bool SharedSettings::SaveIfAsked() {
    {
        std::lock_guard guard(saverMutex_);
        if (asked_ == covered_) {
            return true;
        }
    }
    return Save();
}

void SharedSettings::RunSaver() {
    std::unique_lock lock(saverMutex_);
    for (;;) {
        // A save that failed is tried again only after the next change.
        saverWake_.wait(lock, [this] { return stopping_ || asked_ > tried_; });
        if (stopping_) {
            return;
        }
        const Clock::time_point due =
            std::min(lastAsked_ + delays_.quiet, firstAsked_ + delays_.longest);
        if (Clock::now() < due) {
            saverWake_.wait_until(lock, due, [this] { return stopping_; });
            continue; // changes may have come meanwhile: the time is worked out again
        }
        lock.unlock();
        Save();
        lock.lock();
    }
}

} // namespace mirab::device
