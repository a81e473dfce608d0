#include "app/StartOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirab::app {
namespace {

// Any argument starts the program hidden, as an autostart entry's does; --verbose only
// adds the trace.
TEST(StartOptionsTest, EveryArgumentButVerboseStartsHidden) {
    struct Case {
        std::vector<std::string_view> args;
        bool hidden;
        bool verbose;
    };
    for (const Case& c :
         {Case{{}, false, false}, Case{{"--verbose"}, false, true}, Case{{"--tray"}, true, false},
          Case{{"autostart"}, true, false}, Case{{""}, true, false},
          Case{{"--verbose", "--tray"}, true, true}, Case{{"-verbose"}, true, false}}) {
        std::string line;
        for (const std::string_view arg : c.args) {
            line += "'" + std::string(arg) + "' ";
        }
        const StartOptions options = ReadStartOptions(c.args);
        EXPECT_EQ(options.hidden, c.hidden) << line;
        EXPECT_EQ(options.verbose, c.verbose) << line;
    }
}

} // namespace
} // namespace mirab::app
