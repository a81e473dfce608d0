#include "PendingRequests.h"

#include <algorithm>

namespace mirab::device {

namespace {

bool IsReset(ApplyRequest request) {
    return request.code == kApplyProfiles && request.argument == kResetArgument;
}

// Requests that send the same reports get the same form: the buttons whatever the
// argument, and the profile report alone for every code that sends nothing else.
ApplyRequest SameReports(ApplyRequest request) {
    switch (request.code) {
    case kApplyButtons:
        return {kApplyButtons, 0};
    case kApplyDpi:
    case kApplyLighting:
    case kApplyPollingRate:
        return request;
    case kApplyProfiles:
        if (request.argument == kResetArgument || request.argument == kImportArgument) {
            return request;
        }
        return {kApplyProfiles, 0};
    default:
        return {kApplyProfiles, 0};
    }
}

} // namespace

void PendingRequests::Add(ApplyRequest request) {
    if (!requests_.empty() && IsReset(requests_.front())) {
        return; // the reset sends everything, from the settings as they are then
    }
    if (IsReset(request)) {
        requests_.clear();
    }
    const ApplyRequest merged = SameReports(request);
    std::erase_if(requests_, [merged](ApplyRequest other) {
        return other.code == merged.code && other.argument == merged.argument;
    });
    requests_.push_back(merged);
}

std::optional<ApplyRequest> PendingRequests::Oldest() const {
    if (requests_.empty()) {
        return std::nullopt;
    }
    return requests_.front();
}

void PendingRequests::DropOldest() {
    if (!requests_.empty()) {
        requests_.pop_front();
    }
}

} // namespace mirab::device
