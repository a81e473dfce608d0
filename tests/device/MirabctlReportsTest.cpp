/*
 * Runs the program at MIRABCTL_PATH as a process of its own and checks its exit status and the
 * lines it prints. The fixture first has it write a factory settings image into a temporary
 * folder, and the tests then ask for the reports of that image or of unusable files.
 */
#include "TempDataDir.h"
#include "TestSystem.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace mirab::test {
namespace {

struct CliRun {
    int status;
    std::vector<std::string> lines;
};

CliRun Mirabctl(const std::string& args) {
    const CommandRun run = RunProgram(MIRABCTL_PATH, args);
    CliRun result{run.status, {}};
    std::istringstream lines(run.out);
    // A final newline adds no empty line: "a\nb\n" gives two lines.
    for (std::string line; std::getline(lines, line);) {
        result.lines.push_back(line);
    }
    return result;
}

class MirabctlReports : public ::testing::Test {
protected:
    MirabctlReports() { EXPECT_EQ(Mirabctl("defaults " + image).status, 0); }
    TempDataDir dir;
    // Built from dir, so it must stay declared after it; both are ready before the constructor
    // body runs.
    std::string image = (dir.Root() / "Config_1.data").string();
};

TEST_F(MirabctlReports, FullResetOfAFactoryImagePrintsTwentyOneReportsInOrder) {
    const CliRun run = Mirabctl("reports " + image + " --code 0 --arg 1");
    ASSERT_EQ(run.status, 0);
    // Fatal, because the checks below index up to lines[20].
    ASSERT_EQ(run.lines.size(), 21u);
    std::vector<std::string> heads;
    for (const std::string& line : run.lines) {
        // Six hex digits are the first three bytes: 043201 is report 4, 0x32 = 50 bytes long, for
        // profile 1.
        heads.push_back(line.substr(0, 6));
    }
    // Three reports for each of five profiles, then five button reports, then the current profile:
    // 15 + 5 + 1 = 21.
    const std::vector<std::string> expected = {
        "043201", "050d01", "060901", "043202", "050d02", "060902", "043203",
        "050d03", "060903", "043204", "050d04", "060904", "043205", "050d05",
        "060905", "084d01", "084d02", "084d03", "084d04", "084d05", "0c0401",
    };
    EXPECT_EQ(heads, expected);
    EXPECT_EQ(run.lines[0], "04320108081f18181224494973737373122449497373737301ff00000000ff00ff00"
                            "ff00ff00ffffff00ffff8000ffffff01");
    EXPECT_EQ(run.lines[1], "050d01070408ff000001010000");
    EXPECT_EQ(run.lines[20], "0c040105");
}

TEST_F(MirabctlReports, RefusesBadArgumentsAndFilesThatAreNoSettingsImage) {
    EXPECT_EQ(Mirabctl("reports " + image + " --code 0").status, 2);
    EXPECT_EQ(Mirabctl("reports " + image + " --code x --arg 1").status, 2);
    EXPECT_EQ(Mirabctl("reports " + image + " --code 0 --size 1").status, 2);
    EXPECT_EQ(Mirabctl("reports " + (dir.Root() / "missing").string() + " --code 0 --arg 1").status,
              2);
    const std::string shortFile = (dir.Root() / "short").string();
    WriteAll(shortFile, std::string(100, '\0'));
    const CliRun run = Mirabctl("reports " + shortFile + " --code 0 --arg 1");
    EXPECT_EQ(run.status, 2);
    // The refusal comes before any report is printed, so no partial output is left.
    EXPECT_TRUE(run.lines.empty());
}

} // namespace
} // namespace mirab::test
