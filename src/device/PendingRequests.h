#pragma once

#include "ApplyRequest.h"

#include <deque>
#include <optional>

namespace mirab::device {

// The apply requests that have not reached the mouse, oldest first, merged: each is
// sent from the settings as they are when it goes, so a later request for the same
// reports takes the place of the earlier one, and a full reset takes the place of
// everything (and covers whatever comes after it).
class PendingRequests {
public:
    void Add(ApplyRequest request);
    bool Empty() const { return requests_.empty(); }
    std::optional<ApplyRequest> Oldest() const;
    void DropOldest();

private:
    std::deque<ApplyRequest> requests_;
};

} // namespace mirab::device
