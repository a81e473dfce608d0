#pragma once

#include "Rig.h"

#include <filesystem>
#include <string>

namespace mirab::e2e {

// The part of the simulator's status that the settings decide: the current profile
// and what the reports set, without links, sleep, battery or failNext.
std::string OnBoard(const std::string& status);

// What a fresh mouse holds once a full reset of the settings file has reached it: the
// reports that mirabctl prints, fed to a simulator of its own; empty when that failed.
std::string OnBoardAfterFullReset(const Rig& rig, const std::filesystem::path& settings);

} // namespace mirab::e2e
