// The installed program: cmake --install into a private prefix. Every command answers
// --help and --version without a display and has its manual page; the program runs from
// its link in bin/, finds its resources under share/ and writes only into the user's
// folders.
#include "Rig.h"

#include "RunCommand.h"
#include "TempDataDir.h"
#include "TestSystem.h"

#include <gtest/gtest.h>

#include <set>

namespace mirab::e2e {
namespace {

namespace fs = std::filesystem;

std::set<fs::path> FilesBelow(const fs::path& root) {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        files.insert(entry.path());
    }
    return files;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class InstallTest : public ::testing::Test {
protected:
    // One install for the suite; an empty prefix when it failed.
    static void SetUpTestSuite() {
        folder_ = test::MakeTempFolder("mirab-install-");
        const auto install =
            test::RunCommand("cmake --install " MIRAB_BUILD_DIR " --prefix " + Prefix().string() +
                             " >" + (folder_ / "install.log").string() + " 2>&1");
        installed_ = install.status == 0;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        if (installed_ && std::getenv("MIRAB_E2E_KEEP") == nullptr) {
            fs::remove_all(folder_, ec);
        }
    }
    static fs::path Prefix() { return folder_ / "prefix"; }
    void SetUp() override { ASSERT_TRUE(installed_) << test::ReadAll(folder_ / "install.log"); }

    // Runs an installed command with no display to reach (a window would fail it); its
    // standard error goes to a file of the suite's.
    static test::CommandRun RunWithoutDisplay(const fs::path& program, const std::string& args,
                                              std::string& err) {
        const fs::path errFile = folder_ / "err.log";
        const auto run = test::RunCommand(
            "env -u WAYLAND_DISPLAY DISPLAY=:nowhere QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=" +
            folder_.string() + " " + program.string() + " " + args + " 2>" + errFile.string());
        err = test::ReadAll(errFile);
        return run;
    }

private:
    static inline fs::path folder_;
    static inline bool installed_ = false;
};

TEST_F(InstallTest, EveryCommandAnswersHelpAndVersionWithoutADisplayAndHasItsManualPage) {
    struct Command {
        const char* path;
        std::string name;
    };
    for (const Command& command :
         {Command{"bin/mirab-mouse", "mirab-mouse"}, Command{"bin/mirabctl", "mirabctl"},
          Command{"lib/mirab-mouse/mirab-mouse-sim", "mirab-mouse-sim"}}) {
        SCOPED_TRACE(command.name);
        std::string err;
        auto run = RunWithoutDisplay(Prefix() / command.path, "--help", err);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.starts_with("usage: " + command.name)) << run.out;
        EXPECT_TRUE(Contains(run.out, "--version")) << run.out;
        EXPECT_EQ(err, "");
        run = RunWithoutDisplay(Prefix() / command.path, "--version", err);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, command.name + " " MIRAB_VERSION "\n");
        EXPECT_EQ(err, "");

        const fs::path page = Prefix() / "share/man/man1" / (command.name + ".1.gz");
        run = RunWithoutDisplay("MANWIDTH=80 man", "--warnings -l " + page.string(), err);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(Contains(run.out, "NAME\n       " + command.name + " ")) << run.out;
        EXPECT_EQ(err, "") << "groff's warnings on the page";
    }
    // The simulated mouse is a developer's tool: out of PATH.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Prefix() / "bin/mirab-mouse-sim")));
    EXPECT_TRUE(fs::exists(Prefix() / "share/mirab-mouse/res/main.xml"));
    EXPECT_FALSE(fs::exists(Prefix() / "lib/mirab-mouse/res"));
    for (const char* file : {"lib/mirab-mouse/hiddriver_1.so", "lib/mirab-mouse/Hook.so",
                             "share/applications/com.mirab.WirelessMouse.desktop",
                             "etc/xdg/autostart/com.mirab.WirelessMouse-autostart.desktop",
                             "lib/udev/rules.d/70-mirab-mouse.rules",
                             "share/icons/hicolor/scalable/apps/com.mirab.WirelessMouse.svg",
                             "share/metainfo/com.mirab.wirelessmouse.metainfo.xml",
                             "share/doc/mirab-mouse-tools/README.md"}) {
        EXPECT_TRUE(fs::exists(Prefix() / file)) << file;
    }
}

// tray.conf, from the data folder where earlier versions kept it, moves to the config
// folder; a second start only shows the first one's window; nothing is traced unasked.
TEST_F(InstallTest, TheInstalledProgramRunsFromItsLinkInTheTrayAndWritesOnlyIntoTheUserFolders) {
    const auto installed = FilesBelow(Prefix());
    Rig rig;
    ASSERT_TRUE(rig.StartMouse());
    const fs::path userData = rig.Folder() / "xdg-data";
    const fs::path userConfig = rig.Folder() / "xdg-config";
    const fs::path settings = userData / "mirab-mouse/Data/ms_1/Config_1.data";
    const fs::path oldTrayConf = settings.parent_path() / "tray.conf";
    test::WriteAll(oldTrayConf, "battery_icon=0\n");
    const std::map<std::string, std::string> env{{"MIRAB_DATA_DIR", ""},
                                                 {"MIRAB_DEBUG", ""},
                                                 {"XDG_DATA_HOME", userData.string()},
                                                 {"XDG_CONFIG_HOME", userConfig.string()}};
    const std::string program = (Prefix() / "bin/mirab-mouse").string();

    Process& first = rig.StartProgram({program, "--tray"}, env);
    ASSERT_TRUE(WaitUntil([&] { return !rig.ReportLog().empty(); }, kStartTimeout))
        << first.Output();
    EXPECT_FALSE(rig.MainShown());
    EXPECT_EQ(test::ReadAll(userConfig / "mirab-mouse/tray.conf"), "battery_icon=0\n");
    EXPECT_FALSE(fs::exists(oldTrayConf));
    EXPECT_EQ(fs::file_size(settings), 164364u);

    Process& second = rig.StartProgram({program}, env);
    EXPECT_EQ(second.WaitExit(kStartTimeout), 1);
    EXPECT_TRUE(Contains(second.Output(), "shown the running instance")) << second.Output();
    EXPECT_TRUE(rig.WaitForShownMain()) << first.Output();

    const std::string log = first.Output();
    for (const char* unasked : {"ilen", "link:", "apply:", "save:", "cannot open"}) {
        EXPECT_FALSE(Contains(log, unasked)) << unasked << " in\n" << log;
    }
    EXPECT_EQ(FilesBelow(Prefix()), installed); // nothing written beside the program
}

// --verbose (as MIRAB_DEBUG=1) traces what a bug report needs, and shows the window as a
// start without arguments does.
TEST_F(InstallTest, VerboseTracesTheLinksTheReportsAndTheSaves) {
    Rig rig;
    ASSERT_TRUE(rig.StartMouse());
    Process& app = rig.StartProgram({(Prefix() / "bin/mirab-mouse").string(), "--verbose"},
                                    {{"MIRAB_DEBUG", ""}});
    ASSERT_TRUE(rig.WaitForShownMain()) << app.Output();
    ASSERT_TRUE(WaitUntil([&] { return !rig.ReportLog().empty(); }, kEventTimeout));
    const std::string profileReport = rig.ReportLog().at(0).substr(sizeof "receiver");
    for (const std::string& line :
         {std::string("link: started: cable down, receiver up\n"),
          "apply: report " + profileReport + ": sent\n", std::string("apply: request 0,0: sent\n"),
          "save: " + rig.SettingsFile().string() + ", 164364 bytes: saved\n"}) {
        EXPECT_TRUE(WaitUntil([&] { return Contains(app.Output(), line); }, kEventTimeout))
            << line << " not in\n"
            << app.Output();
    }
}

} // namespace
} // namespace mirab::e2e
