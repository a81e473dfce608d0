#pragma once

#include "model/SettingsBlock.h"

#include <memory>
#include <mutex>

namespace mirab::device {

// The one SettingsBlock, shared by the UI thread and the apply worker. The UI thread
// changes it only through Lock(); the worker works from Snapshot(). Save() from either
// thread writes the block as it is at that moment, and saves never overlap or land out
// of order.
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

    SharedSettings(); // all zero, as before loading
    SharedSettings(const SharedSettings&) = delete;
    SharedSettings& operator=(const SharedSettings&) = delete;

    // Hold it no longer than the edit; it blocks the worker's next snapshot.
    Locked Lock() { return Locked(*this); }

    std::unique_ptr<SettingsBlock> Snapshot() const;

    // Writes Config_1.data; false when it could not be written.
    bool Save();

private:
    std::unique_ptr<SettingsBlock> block_;
    mutable std::mutex mutex_;
    std::mutex saveMutex_;
};

} // namespace mirab::device
