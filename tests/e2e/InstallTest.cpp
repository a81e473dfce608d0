// The installed program: run through its bin/ link, it finds its libraries and skins in
// its private folder and keeps its settings in the user's data folder.
#include "Rig.h"

#include "RunCommand.h"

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

TEST(InstallTest, TheInstalledProgramRunsFromItsLinkAndWritesOnlyIntoTheUserFolder) {
    Rig rig;
    const fs::path prefix = rig.Folder() / "prefix";
    const auto install =
        test::RunCommand("cmake --install " MIRAB_BUILD_DIR " --prefix " + prefix.string() + " >" +
                         (rig.Folder() / "install.log").string() + " 2>&1");
    ASSERT_EQ(install.status, 0);
    ASSERT_TRUE(fs::is_symlink(prefix / "bin" / "mirab-mouse"));
    for (const char* file : {"lib/mirab-mouse/hiddriver_1.so", "lib/mirab-mouse/res/main.xml",
                             "share/applications/com.mirab.WirelessMouse.desktop",
                             "etc/xdg/autostart/com.mirab.WirelessMouse-autostart.desktop",
                             "lib/udev/rules.d/70-mirab-mouse.rules",
                             "share/icons/hicolor/scalable/apps/com.mirab.WirelessMouse.svg",
                             "share/metainfo/com.mirab.WirelessMouse.metainfo.xml"}) {
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    }
    const auto installed = FilesBelow(prefix);

    ASSERT_TRUE(rig.StartMouse());
    const fs::path userData = rig.Folder() / "xdg-data";
    Process& app = rig.StartProgram({(prefix / "bin" / "mirab-mouse").string()},
                                    {{"MIRAB_DATA_DIR", ""}, {"XDG_DATA_HOME", userData.string()}});
    ASSERT_TRUE(rig.WaitForShownMain()) << app.Output();
    const fs::path settings = userData / "mirab-mouse" / "Data" / "ms_1" / "Config_1.data";
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(settings); }, kEventTimeout));
    EXPECT_EQ(fs::file_size(settings), 164364u);
    EXPECT_EQ(FilesBelow(prefix), installed); // nothing written beside the program
}

} // namespace
} // namespace mirab::e2e
