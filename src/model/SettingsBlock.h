#pragma once

#include "ProfileRecord.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace mirab {

inline constexpr int kProfileCount = 5;

// The in-memory model is the file image itself; the records are only valid on a
// little-endian host.
static_assert(std::endian::native == std::endian::little);

struct SettingsBlock {
    std::int32_t currentProfile;
    ProfileRecord profiles[kProfileCount];

    // Indexing stays inside the block even if a foreign value slipped past loading.
    int CurrentIndex() const { return std::clamp(currentProfile, 0, kProfileCount - 1); }
    ProfileRecord& Current() { return profiles[CurrentIndex()]; }
    const ProfileRecord& Current() const { return profiles[CurrentIndex()]; }
};

static_assert(sizeof(SettingsBlock) == 164364);
static_assert(offsetof(SettingsBlock, currentProfile) == 0);
static_assert(offsetof(SettingsBlock, profiles) == 4);

} // namespace mirab
