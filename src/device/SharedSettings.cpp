#include "SharedSettings.h"

#include "model/SettingsStore.h"

namespace mirab::device {

SharedSettings::SharedSettings() : block_(std::make_unique<SettingsBlock>()) {}

std::unique_ptr<SettingsBlock> SharedSettings::Snapshot() const {
    std::lock_guard guard(mutex_);
    return std::make_unique<SettingsBlock>(*block_);
}

bool SharedSettings::Save() {
    // The copy is taken inside the save lock so that the later save always holds the
    // later state.
    std::lock_guard saving(saveMutex_);
    return SaveSettings(*Snapshot());
}

} // namespace mirab::device
