#include "ButtonFunctionGroups.h"

#include <algorithm>
#include <array>

namespace mirab::pages {

namespace {

constexpr std::array<FunctionCode, 14> kMouseCodes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 22, 11, 12, 0};
constexpr std::array<FunctionCode, 3> kDpiCodes{6, 7, 8};
constexpr std::array<FunctionCode, 3> kProfileCodes{54, 55, 56};
constexpr std::array<FunctionCode, 18> kMediaCodes{64, 65, 66, 67, 68, 69, 70, 71, 80,
                                                   81, 82, 83, 84, 85, 86, 87, 88, 89};
constexpr std::array<FunctionCode, 3> kSystemCodes{117, 118, 119};
constexpr std::array<FunctionCode, 15> kShortcutCodes{32, 33, 34, 35, 36, 37, 38, 39,
                                                      40, 41, 42, 43, 44, 45, 46};

const GroupItems kMouse{kMouseCodes, 1};
const GroupItems kDpi{kDpiCodes, 6};
const GroupItems kProfile{kProfileCodes, 54};
const GroupItems kMedia{kMediaCodes, 1};
const GroupItems kSystem{kSystemCodes, 117};
const GroupItems kShortcut{kShortcutCodes, 32};

} // namespace

FunctionCode GroupItems::CodeOf(int item) const {
    if (item < 0 || item >= static_cast<int>(codes.size())) {
        return fallback;
    }
    return codes[static_cast<std::size_t>(item)];
}

int GroupItems::ItemOf(FunctionCode code) const {
    const auto found = std::find(codes.begin(), codes.end(), code);
    return found == codes.end() ? 0 : static_cast<int>(found - codes.begin());
}

const GroupItems* ItemsOfGroup(int group) {
    switch (group) {
    case kGroupMouse:
        return &kMouse;
    case kGroupDpi:
        return &kDpi;
    case kGroupProfile:
        return &kProfile;
    case kGroupMedia:
        return &kMedia;
    case kGroupSystem:
        return &kSystem;
    case kGroupShortcut:
        return &kShortcut;
    default:
        return nullptr;
    }
}

} // namespace mirab::pages
