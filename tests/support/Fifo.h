#pragma once

#include <filesystem>
#include <functional>

// FIFOs, which only POSIX systems have.
namespace mirab::test {

// Makes a FIFO (creating its folder) that nobody writes to.
void MakeFifo(const std::filesystem::path& fifo);

// Runs work and says whether it finished within a few seconds. If it hangs on the
// FIFO, a writer is opened on it to let it go, so the test fails instead of hanging.
bool FinishesWithoutWaitingOn(const std::filesystem::path& fifo, const std::function<void()>& work);

} // namespace mirab::test
