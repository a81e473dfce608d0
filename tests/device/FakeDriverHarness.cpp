/*
 * Collects the calls made to two fake driver libraries and steers those libraries through entry
 * points looked up by name. Setup hands a library the Record callback together with the log's
 * address, so the DriverLog must outlive every call the library may still make. Driver threads
 * append under the mutex while a test reads copies.
 */
#include "FakeDriverHarness.h"

#include "device/HidDriverApi.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mirab::test {

// Static, so it fits a plain function pointer; context carries the log back in. The entry owns
// copies of the name, arguments and bytes, so the caller's buffers need to last only for the call.
void DriverLog::Record(void* context, int link, const char* call, const std::int32_t* args,
                       int argCount, const std::uint8_t* bytes, std::int32_t length) {
    auto* self = static_cast<DriverLog*>(context);
    DriverCall entry{link, call, std::vector<std::int32_t>(args, args + argCount), {}};
    // With null bytes the entry stays empty and length is not looked at.
    if (bytes != nullptr) {
        entry.bytes.assign(bytes, bytes + length);
    }
    // One lock covers both appends, which keeps calls_[i] and threads_[i] about the same call.
    std::lock_guard guard(self->mutex_);
    self->calls_.push_back(std::move(entry));
    self->threads_.push_back(std::this_thread::get_id());
}

bool DriverLog::CalledOn(std::thread::id thread) const {
    std::lock_guard guard(mutex_);
    return std::find(threads_.begin(), threads_.end(), thread) != threads_.end();
}

std::vector<DriverCall> DriverLog::Calls() const {
    std::lock_guard guard(mutex_);
    return calls_;
}

std::vector<DriverCall> DriverLog::Sent() const {
    std::vector<DriverCall> sent;
    // Calls() locks and copies by itself. Holding mutex_ here as well would deadlock, since
    // std::mutex is not recursive.
    for (const DriverCall& call : Calls()) {
        if (call.call == "SetFeature") {
            sent.push_back(call);
        }
    }
    return sent;
}

void DriverLog::Clear() {
    std::lock_guard guard(mutex_);
    calls_.clear();
    threads_.clear();
}

FakeDrivers::FakeDrivers(const std::filesystem::path& folder) {
    // Links count from 1 and the array from 0: link 2 is libraries_[1].
    libraries_[0].Open(folder / device::DriverFileName(1));
    libraries_[1].Open(folder / device::DriverFileName(2));
}

void FakeDrivers::Setup(int link, DriverLog& log, std::int32_t openResult,
                        std::int32_t sendResult) {
    const auto setup =
        reinterpret_cast<FakeDriver_Setup_Fn>(libraries_[link - 1].Symbol("FakeDriver_Setup"));
    if (setup != nullptr) {
        setup(&DriverLog::Record, &log, openResult, sendResult);
    }
}

void FakeDrivers::PostStatus(int link, std::uint32_t status) {
    const auto post = reinterpret_cast<FakeDriver_PostStatus_Fn>(
        libraries_[link - 1].Symbol("FakeDriver_PostStatus"));
    // A fatal assertion returns from this helper only; the calling test runs on.
    ASSERT_NE(post, nullptr);
    post(status);
}

void FakeDrivers::PostArrival(int link, std::uintptr_t flag) {
    const auto post = reinterpret_cast<FakeDriver_PostArrival_Fn>(
        libraries_[link - 1].Symbol("FakeDriver_PostArrival"));
    ASSERT_NE(post, nullptr);
    post(flag);
}

void FakeDrivers::FailNextSends(int link, std::int32_t count) {
    const auto fail = reinterpret_cast<FakeDriver_FailNext_Fn>(
        libraries_[link - 1].Symbol("FakeDriver_FailNext"));
    ASSERT_NE(fail, nullptr);
    fail(count);
}

std::filesystem::path FakeDriverFolder() {
    return MIRAB_FAKE_DRIVER_DIR;
}
std::filesystem::path PartialFakeDriverFolder() {
    return MIRAB_PARTIAL_FAKE_DRIVER_DIR;
}

} // namespace mirab::test
