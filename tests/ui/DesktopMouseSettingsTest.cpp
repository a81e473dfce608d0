/*
 * Checks which mouse settings program is chosen for the running desktop and that a file without
 * the right to run is not taken. The fixture points PATH at a temporary folder, so the installed
 * programs of the machine have no influence. Each case fills that folder, sets XDG_CURRENT_DESKTOP
 * and looks at the program and arguments found.
 */
#include "ui/DesktopMouseSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace mirab::ui {
namespace {

// PATH holds only a folder of stand-in programs for one test.
class MouseSettingsProgramTest : public testing::Test {
protected:
    // The initialisers save both variables before the body replaces PATH.
    MouseSettingsProgramTest() : path_(qgetenv("PATH")), desktop_(qgetenv("XDG_CURRENT_DESKTOP")) {
        qputenv("PATH", bin.path().toLocal8Bit());
    }
    ~MouseSettingsProgramTest() override {
        qputenv("PATH", path_);
        qputenv("XDG_CURRENT_DESKTOP", desktop_);
    }
    // An empty script is enough, as the search depends on the name and the execute bit.
    void Install(const char* name, bool executable = true) {
        QFile file(bin.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.setPermissions(executable ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner);
    }
    QTemporaryDir bin;

private:
    QByteArray path_;
    QByteArray desktop_;
};

TEST_F(MouseSettingsProgramTest, PrefersTheRunningDesktopThenTheListOrder) {
    // KDE picks kcmshell5 although gnome-control-center comes earlier in the order. In
    // "ubuntu:MATE" one matching part suffices. An empty or unmatched desktop falls back to the
    // order, whatever was installed first.
    const struct {
        std::vector<const char*> installed;
        const char* desktop;
        const char* program; // nullptr: none found
        QStringList arguments;
    } cases[] = {
        {{}, "GNOME", nullptr, {}},
        {{"mate-mouse-properties", "gnome-control-center"}, "", "gnome-control-center", {"mouse"}},
        {{"gnome-control-center", "kcmshell5"}, "KDE", "kcmshell5", {"mouse"}},
        {{"gnome-control-center", "mate-mouse-properties"},
         "ubuntu:MATE",
         "mate-mouse-properties",
         {}},
        {{"cinnamon-settings", "xfce4-mouse-settings"}, "LXQt", "xfce4-mouse-settings", {}},
    };
    for (const auto& c : cases) {
        // Removes the previous case's programs; the folder returns under the same path, so PATH
        // stays valid.
        QDir(bin.path()).removeRecursively();
        QDir().mkpath(bin.path());
        qputenv("XDG_CURRENT_DESKTOP", c.desktop);
        for (const char* name : c.installed) {
            Install(name);
        }
        const auto found = FindMouseSettingsProgram();
        ASSERT_EQ(found.has_value(), c.program != nullptr) << c.desktop;
        if (found) {
            EXPECT_EQ(found->program, bin.filePath(QString::fromLatin1(c.program))) << c.desktop;
            EXPECT_EQ(found->arguments, c.arguments) << c.desktop;
        }
    }
}

TEST_F(MouseSettingsProgramTest, AFileThatCannotRunIsNoProgram) {
    Install("gnome-control-center", false);
    EXPECT_FALSE(FindMouseSettingsProgram().has_value());
    EXPECT_FALSE(OpenMouseSettings());
}

} // namespace
} // namespace mirab::ui
