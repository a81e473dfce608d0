// The program as a screen reader sees it: the real program on a private X display, a
// private session bus with the accessibility bus of at-spi2-core beside it, read with
// pyatspi (tests/e2e/atspi_walk.py), which walks every page and dialog.
#include "AtspiSession.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mirab::e2e {
namespace {

using namespace std::chrono_literals;

class AccessibleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.Start()); }

    // The walker's lines: "role<TAB>name" for each control it checked, "PROBLEM ..." for each
    // fault; its exit status.
    std::pair<std::vector<std::string>, std::optional<int>> Walk() {
        const auto walker = TestScript(rig, "atspi_walk.py", {}, "walk.log");
        const std::optional<int> status = walker->WaitExit(60s);
        return {SplitLines(walker->Output()), status};
    }

    Rig rig;
    AtspiSession session{rig};
};

// Every focusable or informative control of every page and dialog has a role and a name
// that is more than a bare symbol; the faults a screen-reader user met are gone.
TEST_F(AccessibleTest, EveryPageAndDialogNamesItsControls) {
    const auto [lines, status] = Walk();
    std::string problems;
    for (const std::string& line : lines) {
        if (line.rfind("PROBLEM", 0) == 0) {
            problems += line + "\n";
        }
    }
    EXPECT_EQ(problems, "");
    ASSERT_EQ(status, std::optional<int>(0)) << rig.Folder() / "walk.log";
    const auto has = [&](const std::string& roleAndName) {
        return std::find(lines.begin(), lines.end(), roleAndName) != lines.end();
    };
    for (const char* expected :
         {"page tab\tButtons", "radio button\tProfile 3", "push button\tMinimise",
          "push button\tClose", "push button\tAbout", "slider\tDPI level 3",
          "slider\tBreathing speed", "combo box\tLighting mode", "combo box\tFunction",
          "combo box\tPolling rate", "progress bar\tBattery", "radio button\tButton 9: Next track",
          "push button\tDPI level 1 colour #FF0000", "color chooser\tColour palette",
          "list\tActions", "push button\tOK", "push button\tCancel"}) {
        EXPECT_TRUE(has(expected)) << "not seen: " << expected;
    }
}

} // namespace
} // namespace mirab::e2e

namespace mirab::e2e {
namespace {

// What the mouse does by itself reaches a screen reader: the notice of a new profile or
// DPI level comes as an alert, the level's button becomes checked, the low-battery banner
// comes as an alert.
TEST_F(AccessibleTest, ChangesTheMouseMakesAreAnnounced) {
    const auto listener = TestScript(rig, "atspi_walk.py", {"--listen", "20"}, "listen.log");
    const auto said = [&](const std::string& line) {
        return WaitUntil([&] { return listener->Output().find(line) != std::string::npos; }, 5s);
    };
    ASSERT_TRUE(said("listening"));
    const struct {
        const char* command;
        std::vector<std::string> lines;
    } cases[] = {
        {"profile 3", {"alert\tProfile 3\n", "checked\tProfile 3\n"}},
        {"dpi-level 4", {"alert\tDPI", "checked\tDPI level 4\n"}},
        {"battery 1 awake", {"alert\tBattery low - charge the mouse soon\n"}},
    };
    for (const auto& c : cases) {
        rig.Mouse(c.command);
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(said(line)) << c.command << ": not said: " << line << "\n"
                                    << listener->Output();
        }
    }
}

} // namespace
} // namespace mirab::e2e

namespace mirab::e2e {
namespace {

// The side bar's colour, read off the screen at a spot with nothing on it.
std::string SideBarColour(Rig& rig, const std::string& window) {
    const std::string pixel =
        rig.X().Run("import -window " + window + " -crop 1x1+104+390 -depth 8 txt:- 2>/dev/null");
    const std::size_t hash = pixel.find('#', pixel.find('\n')); // past the header line
    return hash == std::string::npos ? pixel : pixel.substr(hash, 7);
}

// MIRAB_THEME chooses the theme; without it the desktop's settings portal does, when it
// asks for high contrast; the dark theme otherwise.
TEST(AccessibleThemeTest, HighContrastFromTheEnvironmentOrTheDesktop) {
    const struct {
        const char* theme;          // MIRAB_THEME, or empty for none
        const char* portalContrast; // nullptr: no portal on the bus
        const char* sideBar;
    } cases[] = {
        {"high-contrast", nullptr, "#000000"},
        {"", "1", "#000000"},
        {"dark", "1", "#191B20"},
        {"", "0", "#191B20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.theme) + " / " + (c.portalContrast ? c.portalContrast : "none"));
        Rig rig;
        ASSERT_TRUE(rig.X().Running() && rig.StartSessionBus(false));
        std::unique_ptr<Process> portal;
        if (c.portalContrast) {
            portal = TestScript(rig, "portal_stub.py", {c.portalContrast}, "portal.log");
            ASSERT_TRUE(
                WaitUntil([&] { return portal->Output().find("ready") != std::string::npos; },
                          kStartTimeout));
        }
        ASSERT_TRUE(rig.StartMouse());
        rig.StartProgram({Binary("mirab-mouse")}, {{"MIRAB_THEME", c.theme}});
        const auto window = rig.WaitForShownMain();
        ASSERT_TRUE(window);
        EXPECT_TRUE(WaitUntil([&] { return SideBarColour(rig, *window) == c.sideBar; }, 5s))
            << "the side bar is " << SideBarColour(rig, *window);
    }
}

} // namespace
} // namespace mirab::e2e
