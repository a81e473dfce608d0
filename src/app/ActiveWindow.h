#pragma once

#include "model/AutoProfileRules.h"

#include <functional>
#include <string>

namespace mirab::app {

// Told whenever another window becomes active: its names, and its process id (0 when
// nobody says).
using ActiveWindowListener = std::function<void(const WindowIdentity& window, long pid)>;

// The file name of the process' executable; empty when the system does not show it (a
// process of another user, one that has ended).
std::string ExecutableName(long pid);

} // namespace mirab::app
