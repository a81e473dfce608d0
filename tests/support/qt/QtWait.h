#pragma once

#include <functional>

namespace mirab::test {

// Processes Qt events until done() holds or timeoutMs passed; returns done().
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 3000);

} // namespace mirab::test
