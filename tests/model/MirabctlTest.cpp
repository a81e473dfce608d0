/*
 * Runs the mirabctl program as a separate process and checks what a caller sees: the exit status,
 * standard output and the error text, which goes to a file in the test's own folder. The tests
 * build their input there from raw bytes or from a settings block and pass the paths as arguments.
 * Expected statuses are 0 for success, 2 for bad input and 3 for a restore refused because the
 * program runs. The last test, left out on Windows, kills restores at random moments and checks
 * that the settings and macro files still belong together.
 */
#include "DefaultBlock.h"
#include "TempDataDir.h"
#include "TestSystem.h"

#include "model/Backups.h"
#include "model/MacroLibrary.h"
#include "model/Utf16.h"
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace mirab {
namespace {

using test::TempDataDir;
using test::WriteAll;

using CliRun = test::CommandRun;
namespace fs = std::filesystem;

// Runs mirabctl with the given arguments; stderr goes to a file beside the output.
CliRun Mirabctl(const std::string& args, const std::string& errFile) {
    return test::RunProgram(MIRABCTL_PATH, args, errFile);
}

// googletest builds a new fixture object for each test, so the folder and the error file in it are
// not shared between tests. Err() shows the run that last wrote that file, so read it before the
// next Mirabctl call with the same path.
class MirabctlCli : public ::testing::Test {
protected:
    TempDataDir dir;
    std::string Path(const char* name) const { return (dir.Root() / name).string(); }
    std::string Err() const { return test::ReadAll(dir.Root() / "err"); }
};

TEST_F(MirabctlCli, DefaultsThenShowPrintsTheFactoryProfile) {
    const std::string file = Path("Config_1.data");
    ASSERT_EQ(Mirabctl("defaults " + file, Path("err")).status, 0);
    // 164364 is 4 bytes for the current profile plus 5 profiles of 32872 bytes.
    EXPECT_EQ(std::filesystem::file_size(file), 164364u);

    const CliRun show = Mirabctl("show " + file, Path("err"));
    ASSERT_EQ(show.status, 0) << Err();
    for (const char* expected : {
             "\"kind\": \"settings\"",
             "\"currentProfile\": 0",
             "\"pollingRateIndex\": 2",
             "\"lightMode\": 7",
             "\"lightColour\": \"#FF0000\"",
             "\"macroLibraryIndex\": -1",
         }) {
        // A plain substring search: the order of these lines in the output is not checked here,
        // only that each one is present.
        EXPECT_NE(show.out.find(expected), std::string::npos) << expected;
    }
    // DPI as counts per inch, colours as #RRGGBB, in the stored order.
    EXPECT_NE(show.out.find("800,\n        1600,\n        3200,\n        6400,\n        10000"),
              std::string::npos);
    EXPECT_NE(show.out.find("\"#FF0000\",\n        \"#0000FF\",\n        \"#00FF00\""),
              std::string::npos);
}

// The kind follows from the file size, not from the name or content: 32872 bytes is one profile,
// 240 is one macro, 480 is a library of two macros (2 * 240), and an empty file is a library with
// no macros. Zero bytes are enough as content for each of them.
TEST_F(MirabctlCli, ShowsProfileMacroAndLibraryBySize) {
    WriteAll(Path("one.pro"), std::string(32872, '\0'));
    WriteAll(Path("one.macro"), std::string(240, '\0'));
    WriteAll(Path("macro.data"), std::string(480, '\0'));
    WriteAll(Path("empty.data"), "");
    struct Case {
        const char* file;
        const char* kind;
    };
    for (const Case& c :
         {Case{"one.pro", "\"kind\": \"profile\""}, Case{"one.macro", "\"kind\": \"macro\""},
          Case{"macro.data", "\"kind\": \"macro library\""},
          Case{"empty.data", "\"macros\": []"}}) {
        const CliRun show = Mirabctl(std::string("show ") + Path(c.file), Path("err"));
        EXPECT_EQ(show.status, 0) << c.file;
        EXPECT_NE(show.out.find(c.kind), std::string::npos) << c.file;
    }
}

TEST_F(MirabctlCli, ShowNamesButtonFunctionsKeysAndMacroActions) {
    const auto block = test::DefaultBlock();
    // Only the fields under test are changed; button 0 keeps its factory left click, which the
    // first expected string below relies on.
    ButtonEntry& key = block->profiles[0].buttons[2];
    key.functionCode = kFunctionKey;
    // 41 is the USB HID usage of Escape, so the output has to name it key_Esc.
    key.keyUsage = 41;
    ButtonEntry& macro = block->profiles[0].buttons[3];
    macro.functionCode = kFunctionMacro;
    SetFieldText(macro.macroName, u"Fire");
    macro.macroActionCount = 2;
    // The members are key, direction and delay, so this is a left button press followed by 30 ms,
    // then the release without a delay.
    macro.macroActions[0] = {kMacroMouseLeft, kMacroPress, 30};
    macro.macroActions[1] = {kMacroMouseLeft, kMacroRelease, 0};
    const std::string file = Path("Config_1.data");
    WriteAll(file, std::string(reinterpret_cast<const char*>(block.get()), sizeof *block));

    const CliRun show = Mirabctl("show " + file, Path("err"));
    ASSERT_EQ(show.status, 0) << Err();
    // The line breaks and indentation are part of the expected text, so these strings also fix the
    // order and nesting of neighbouring fields. A change to the JSON layout breaks them even when
    // the values stay right.
    for (const char* expected : {
             "\"functionCode\": 1,\n          \"functionTextId\": \"left_click_text\"",
             "\"functionCode\": 16,\n          \"keyName\": \"key_Esc\"",
             "\"functionCode\": 23,\n          \"functionTextId\": \"\"",
             "\"macroName\": \"Fire\"",
             "\"key\": 241,\n              \"keyName\": \"L_Button\",\n"
             "              \"direction\": \"press\",\n              \"delayMs\": 30",
             "\"direction\": \"release\"",
         }) {
        EXPECT_NE(show.out.find(expected), std::string::npos) << expected;
    }
}

TEST_F(MirabctlCli, BadInputGivesOneLineAndStatusTwo) {
    // 100 bytes is neither a whole profile nor a multiple of the 240-byte macro record, so no kind
    // fits this size.
    WriteAll(Path("odd.bin"), std::string(100, 'x'));
    // In order: a size that fits nothing, a missing file, a folder in place of a file, an unknown
    // command, and a command without its operand.
    for (const std::string& args :
         {"show " + Path("odd.bin"), "show " + Path("missing"), "show " + dir.Root().string(),
          std::string("frobnicate"), std::string("show")}) {
        const CliRun run = Mirabctl(args, Path("err"));
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_TRUE(run.out.empty()) << args;
        const std::string err = Err();
        // This check has to stand beside the next one: for empty text find() gives npos, and
        // size() - 1 wraps round to the same value, so the comparison alone would pass.
        EXPECT_FALSE(err.empty()) << args;
        // The first line break is also the last character, which means exactly one finished line.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << args;
    }
}

// A FIFO is not waited on, and nothing longer than the largest macro library is read.
TEST_F(MirabctlCli, ShowRefusesFifosAndFilesLongerThanAnyRecord) {
#ifndef _WIN32
    // Opening a FIFO for reading normally blocks until a writer appears. Nobody writes to this
    // one, so a plain open in mirabctl would hang the test here.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    const CliRun fifo = Mirabctl("show " + Path("fifo"), Path("err"));
    EXPECT_EQ(fifo.status, 2);
    EXPECT_NE(Err().find("not a readable regular file"), std::string::npos) << Err();
#endif
    WriteAll(Path("huge"), "");

    // The excess is one whole record, not a stray byte, so the refusal has to come from the limit
    // and not from a partial record. resize_file sets the length without the test having to write
    // the content.
    std::filesystem::resize_file(Path("huge"), kMaxMacroLibraryBytes + sizeof(MacroRecord));
    const CliRun huge = Mirabctl("show " + Path("huge"), Path("err"));
    EXPECT_EQ(huge.status, 2);
    EXPECT_TRUE(huge.out.empty());
    EXPECT_NE(Err().find("larger than the largest macro library"), std::string::npos) << Err();

    // The limit itself is still accepted: the same file cut back to exactly the largest size is
    // shown.
    std::filesystem::resize_file(Path("huge"), kMaxMacroLibraryBytes);
    EXPECT_EQ(Mirabctl("show " + Path("huge"), Path("err")).status, 0);
}

TEST_F(MirabctlCli, HelpListsTheCommands) {
    const CliRun help = Mirabctl("--help", Path("err"));
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("defaults FILE"), std::string::npos);
    EXPECT_NE(help.out.find("show FILE"), std::string::npos);
}

// The program's guard lives in the runtime folder; each test gets its own.
class PrivateRuntimeFolder {
public:
    // Has to be constructed before the guard is taken or mirabctl is started, since the child
    // process inherits the environment as it is at that moment.
    explicit PrivateRuntimeFolder(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        // Leaves access to the owner alone (0700), the mode that the XDG base directory rules ask
        // of a runtime folder.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        test::SetEnvironment("XDG_RUNTIME_DIR", folder.string());
    }
    ~PrivateRuntimeFolder() { test::SetEnvironment("XDG_RUNTIME_DIR", old_); }

private:
    // The initialiser runs before the constructor body, so this holds the value from before the
    // override. An empty optional stands for a variable that was not set, which differs from one
    // set to an empty string.
    std::optional<std::string> old_ = test::Environment("XDG_RUNTIME_DIR");
};

TEST_F(MirabctlCli, BackupsAreListedAndRestoredUnlessTheProgramRuns) {
    const PrivateRuntimeFolder runtime(dir.Root() / "run");
    auto block = test::DefaultBlock();
    // Profiles count from 0 in the record but from 1 in the listing, so 3 has to appear as
    // "profile 4" below.
    block->currentProfile = 3;
    const std::string before(reinterpret_cast<const char*>(block.get()), sizeof *block);
    WriteAll(dir.SettingsFile(), before);
    ASSERT_TRUE(MakeBackup(dir.SettingsFile().parent_path(), "reset", std::time(nullptr)));
    const std::string name = ListBackups(dir.SettingsFile().parent_path())[0].name;
    // Zeros differ from the backed-up image, so the checks below can tell a restore that happened
    // from one that did not.
    WriteAll(dir.SettingsFile(), std::string(sizeof *block, '\0'));

    const CliRun list = Mirabctl("backups", Path("err"));
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find(name), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("reset"), std::string::npos);
    EXPECT_NE(list.out.find("profile 4"), std::string::npos);

    {
        // Takes the same guard as the running program, in this process. It is held to the end of
        // the block, and the restores after the block depend on its release.
        platform::SingleInstance program("MIRABWireless mouse", [](const std::string&) {});
        ASSERT_EQ(program.Acquire(), platform::SingleInstance::Result::kFirst);
        const CliRun refused = Mirabctl("restore " + name, Path("err"));
        EXPECT_EQ(refused.status, 3);
        EXPECT_NE(Err().find("running"), std::string::npos);
        // A refusal must leave the settings file as it was, still all zeros.
        EXPECT_EQ(test::ReadAll(dir.SettingsFile()), std::string(sizeof *block, '\0'));
    }
    EXPECT_EQ(Mirabctl("restore no-such-backup", Path("err")).status, 2);
    const CliRun restored = Mirabctl("restore " + name, Path("err"));
    EXPECT_EQ(restored.status, 0) << Err();
    EXPECT_EQ(test::ReadAll(dir.SettingsFile()), before);

    // Cuts the stored settings to 5 bytes, so the backup is still found by name but its content no
    // longer has the right size.
    WriteAll(dir.SettingsFile().parent_path() / "backups" / name / "Config_1.data", "short");
    EXPECT_EQ(Mirabctl("restore " + name, Path("err")).status, 2);
    EXPECT_NE(Err().find("damaged"), std::string::npos);
    // The settings still hold the image from the successful restore above; the damaged copy did
    // not reach them.
    EXPECT_EQ(test::ReadAll(dir.SettingsFile()), before);
}

#ifndef _WIN32
// mirabctl restore NAME in a child of its own, killed after `after` unless it ended.
void RestoreKilledAfter(const std::string& name, std::chrono::microseconds after) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Sends both output streams to /dev/null, so the many rounds do not fill the test log. If
        // execl fails, _exit ends the child at once without running the parent's cleanup code a
        // second time.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(MIRABCTL_PATH, "mirabctl", "restore", name.c_str(), nullptr);
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + after;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so the loop ends as soon as the
    // restore finishes by itself.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        // SIGKILL cannot be caught, so the child gets no chance to tidy up. The blocking waitpid
        // after it collects the child and makes sure it has ended before the caller looks at the
        // files.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

// A restore replaces two files, and a kill can fall between them. After FinishInterruptedRestore
// the pair has to be wholly the restored one or wholly the replaced one, never one file from each.
TEST_F(MirabctlCli, ARestoreKilledAnywhereLeavesBothFilesFromOneImage) {
    const PrivateRuntimeFolder runtime(dir.Root() / "run");
    const fs::path folder = dir.SettingsFile().parent_path();
    auto block = test::DefaultBlock();
    const std::string blockBytes(reinterpret_cast<const char*>(block.get()), sizeof *block);
    // The pairs differ in both files: settings in the first byte, macros in content and length
    // (one record of 'a' against two of 'b'). A mixture therefore equals neither pair.
    const std::pair<std::string, std::string> restored{blockBytes, std::string(240, 'a')};
    std::string changed = blockBytes;
    changed[0] = 2; // another current profile
    const std::pair<std::string, std::string> replaced{changed, std::string(480, 'b')};
    const auto write = [&](const std::pair<std::string, std::string>& files) {
        WriteAll(dir.SettingsFile(), files.first);
        WriteAll(dir.MacroFile(), files.second);
    };
    // One full round: save the first pair as a backup, put the second pair in place, start a
    // restore and kill it after the given time, finish what it left, then return both files as
    // read from disk.
    const auto round = [&](std::chrono::microseconds killAfter) {
        // Every round starts without backups or remains of the round before.
        fs::remove_all(folder / "backups");
        write(restored);
        std::string name;
        EXPECT_TRUE(MakeBackup(folder, "reset", std::time(nullptr), &name));
        write(replaced);
        RestoreKilledAfter(name, killAfter);
        EXPECT_TRUE(FinishInterruptedRestore(folder)); // as the next start does
        return std::pair{test::ReadAll(dir.SettingsFile()), test::ReadAll(dir.MacroFile())};
    };
    const auto start = std::chrono::steady_clock::now();
    // Ten seconds is meant to be ample, so this round runs to its end. It proves that an
    // undisturbed restore works and also gives the time for the range below.
    ASSERT_EQ(round(std::chrono::seconds(10)), restored);
    // The measured time covers the whole round, including the setup before the restore. The upper
    // end of the range therefore lies beyond the restore itself, and some kills may come too late
    // to cut anything.
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    // A fixed seed gives the same random sequence in every run, though the kill times still scale
    // with the measured duration.
    std::mt19937 random(23);
    std::uniform_int_distribution<long> when(0, whole.count());
    int cut = 0;
    for (int i = 0; i < 60; ++i) {
        const auto after = round(std::chrono::microseconds(when(random)));
        EXPECT_TRUE(after == restored || after == replaced) << "try " << i;
        // Counts the rounds that ended with the old pair, meaning the restore had not taken
        // effect.
        cut += after == replaced ? 1 : 0;
    }
    // Reported but not asserted, because how many rounds are cut short depends on the speed of the
    // machine.
    RecordProperty("restores cut short", cut);
}
#endif

} // namespace
} // namespace mirab
