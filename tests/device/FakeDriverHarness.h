#pragma once

#include "FakeDriver.h"

#include "platform/DynamicLibrary.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mirab::test {

struct DriverCall {
    int link;
    std::string call;
    std::vector<std::int32_t> args;
    std::vector<std::uint8_t> bytes;

    bool operator==(const DriverCall&) const = default;
};

// Every call the fake libraries saw, in order, from whichever thread made it.
class DriverLog {
public:
    static void Record(void* context, int link, const char* call, const std::int32_t* args,
                       int argCount, const std::uint8_t* bytes, std::int32_t length);
    std::vector<DriverCall> Calls() const;
    // The reports sent, with the link that carried each.
    std::vector<DriverCall> Sent() const;
    // Whether any call since the last Clear came from the thread.
    bool CalledOn(std::thread::id thread) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<DriverCall> calls_;
    std::vector<std::thread::id> threads_; // of each call
};

// Holds the fake libraries open so that they can be set up before the device link
// binds them; the link then gets the same instances.
class FakeDrivers {
public:
    explicit FakeDrivers(const std::filesystem::path& folder);
    bool Loaded(int link) const { return libraries_[link - 1].IsOpen(); }
    void Setup(int link, DriverLog& log, std::int32_t openResult, std::int32_t sendResult = 1);
    void PostStatus(int link, std::uint32_t status);
    void PostArrival(int link, std::uintptr_t flag);
    void FailNextSends(int link, std::int32_t count);

private:
    platform::DynamicLibrary libraries_[2];
};

std::filesystem::path FakeDriverFolder();        // both fake libraries
std::filesystem::path PartialFakeDriverFolder(); // only link 1, without SetFeature

} // namespace mirab::test
