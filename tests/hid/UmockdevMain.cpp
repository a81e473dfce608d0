// The main of the test binaries that use a umockdev test bed: the process must run with
// umockdev's preload library, so it starts itself again with it (also when CTest lists
// its tests). The sanitizers' runtime, which wants to come first, is told to accept it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kPreload = "libumockdev-preload.so.0";

void AddOption(const char* variable, const std::string& option) {
    const char* old = std::getenv(variable);
    const std::string value =
        old != nullptr && *old != '\0' ? std::string(old) + ":" + option : option;
    ::setenv(variable, value.c_str(), 1);
}

} // namespace

int main(int argc, char** argv) {
    const char* preload = std::getenv("LD_PRELOAD");
    if (preload == nullptr || std::strstr(preload, kPreload) == nullptr) {
        const std::string value = preload != nullptr && *preload != '\0'
                                      ? std::string(kPreload) + ":" + preload
                                      : kPreload;
        ::setenv("LD_PRELOAD", value.c_str(), 1);
        AddOption("ASAN_OPTIONS", "verify_asan_link_order=0");
        ::execv("/proc/self/exe", argv);
        return 127; // the preload library is missing: nothing here can run
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
