/*
 * Checks which folder ConfigFolder returns for given environment variables, with separate
 * expectations for Windows and other systems. The environment belongs to the whole process, so
 * ScopedEnvironment restores it at the end of each case and keeps one case from affecting the
 * next.
 */
#include "TestSystem.h"

#include "model/DataPaths.h"

#include <gtest/gtest.h>

#include <map>

namespace mirab {
namespace {

namespace fs = std::filesystem;

// Sets variables for one case and puts back what was there.
class ScopedEnvironment {
public:
    using Values = std::map<std::string, std::optional<std::string>>;
    // The old value is read before the new one is written. An empty optional stands for an unset
    // variable, so the destructor can also restore that state.
    explicit ScopedEnvironment(const Values& values) {
        for (const auto& [name, value] : values) {
            before_[name] = test::Environment(name);
            test::SetEnvironment(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : before_) {
            test::SetEnvironment(name, value);
        }
    }
    // A copy would restore the old values a second time, possibly over newer ones.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    Values before_;
};

#ifdef _WIN32
TEST(DataPathsTest, TheConfigFolderIsUnderTheRoamingAppData) {
    ScopedEnvironment environment(
        ScopedEnvironment::Values{{"APPDATA", "C:\\Users\\u\\AppData\\Roaming"}});
    EXPECT_EQ(ConfigFolder(), fs::path("C:\\Users\\u\\AppData\\Roaming") / "mirab-mouse");
}
#else
// The XDG rules: an absolute XDG_CONFIG_HOME, else ~/.config; never the data folder.
TEST(DataPathsTest, TheConfigFolderFollowsTheXdgRules) {
    struct Case {
        std::optional<std::string> configHome;
        const char* expected;
    };
    for (const Case& c :
         {Case{"/x/conf", "/x/conf/mirab-mouse"}, Case{std::nullopt, "/home/u/.config/mirab-mouse"},
          Case{"", "/home/u/.config/mirab-mouse"},
          Case{"relative/conf", "/home/u/.config/mirab-mouse"}}) {
        // MIRAB_DATA_DIR is set in every case, so a result that followed the data folder would
        // fail.
        ScopedEnvironment environment({{"XDG_CONFIG_HOME", c.configHome},
                                       {"HOME", "/home/u"},
                                       {"MIRAB_DATA_DIR", "/elsewhere/Data"}});
        EXPECT_EQ(ConfigFolder(), fs::path(c.expected)) << c.configHome.value_or("(unset)");
    }
}
#endif

} // namespace
} // namespace mirab
