/*
 * Checks a value that the mouse reported against the range for its kind, then writes it to the
 * given profile's record or to the block's current profile.
 */
#include "MouseReport.h"

#include "MouseProtocol.h"

namespace mirab::device {

namespace {

bool InRange(std::uint32_t v, std::uint32_t low, std::uint32_t high) {
    return v >= low && v <= high;
}

} // namespace

bool TakeMouseReport(SettingsBlock& block, int profile, std::uint32_t kind, std::uint32_t v) {
    // Tested before the kind, so a bad index refuses even a profile change, which does not touch
    // the record.
    if (profile < 0 || profile >= kProfileCount) {
        return false;
    }
    ProfileRecord& record = block.profiles[profile];
    switch (kind) {
    case kDpiLevelKind:
        if (!InRange(v, 1, kDpiLevelCount)) {
            return false;
        }
        // The mouse counts from 1 and the record from 0: a reported 3 is stored as 2, and
        // BuildDpiReport sends 3 again.
        record.currentDpiLevel = static_cast<std::int32_t>(v) - 1;
        return true;
    case kPollingRateKind:
        if (!InRange(v, 1, 8)) {
            return false;
        }
        // Stored as the mouse reports it; the report encodes values it does not know as 2.
        record.pollingRateIndex = static_cast<std::int32_t>(v);
        return true;
    case kLightingModeKind:
        if (!InRange(v, 0, 7)) {
            return false;
        }
        record.lightMode = static_cast<std::int32_t>(v);
        return true;
    case kProfileKind:
        if (!InRange(v, 1, kProfileCount)) {
            return false;
        }
        block.currentProfile = static_cast<std::int32_t>(v) - 1;
        return true;
    default:
        return false;
    }
}

} // namespace mirab::device
