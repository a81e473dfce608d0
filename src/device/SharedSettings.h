#pragma once

#include "model/SettingsBlock.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace mirab::device {

// The one SettingsBlock, shared by the UI thread and the apply worker. The UI thread
// changes it only through Lock(); the worker works from Snapshot(). Save() from either
// thread writes the block as it is at that moment, and saves never overlap or land out
// of order. SaveSoon() leaves the writing to a saver thread of its own, once changes
// have been quiet for a while; whatever it leaves is saved at destruction.
class SharedSettings {
public:
    class Locked {
    public:
        explicit Locked(SharedSettings& owner) : lock_(owner.mutex_), block_(*owner.block_) {}
        SettingsBlock& operator*() const { return block_; }
        SettingsBlock* operator->() const { return &block_; }

    private:
        std::unique_lock<std::mutex> lock_;
        SettingsBlock& block_;
    };

    // How long SaveSoon waits for changes to stop, and at most in a stream of them.
    struct SaveDelays {
        std::chrono::milliseconds quiet{300};
        std::chrono::milliseconds longest{2000};
    };

    SharedSettings(); // all zero, as before loading
    explicit SharedSettings(SaveDelays delays);
    ~SharedSettings();
    SharedSettings(const SharedSettings&) = delete;
    SharedSettings& operator=(const SharedSettings&) = delete;

    // Hold it no longer than the edit; it blocks the worker's next snapshot.
    Locked Lock() { return Locked(*this); }

    std::unique_ptr<SettingsBlock> Snapshot() const;

    // Writes Config_1.data now; false when it could not be written.
    bool Save();

    // Any thread, after a change: asks for a save without waiting for the disk.
    void SaveSoon();

    // Writes now what SaveSoon asked for and nothing saved since holds; true when
    // nothing is left unsaved.
    bool SaveIfAsked();

private:
    using Clock = std::chrono::steady_clock;

    void RunSaver();

    std::unique_ptr<SettingsBlock> block_;
    mutable std::mutex mutex_;
    std::mutex saveMutex_;

    // The saver's state, under saverMutex_: changes are numbered; covered_ is the
    // number that the last save holds, tried_ the last one a save was tried for.
    SaveDelays delays_;
    std::mutex saverMutex_;
    std::condition_variable saverWake_;
    std::uint64_t asked_ = 0;
    std::uint64_t covered_ = 0;
    std::uint64_t tried_ = 0;
    Clock::time_point firstAsked_{};
    Clock::time_point lastAsked_{};
    bool stopping_ = false;
    std::thread saver_;
};

} // namespace mirab::device
