/*
 * Drives the real main window through the fake receiver and cable and checks what its tray icon
 * shows: picture, tooltip and the two switches in the menu. Status words and arrivals go in at the
 * driver end; the helpers then wait until the tray matches a picture drawn separately from the
 * same logo file. The second test also rebuilds the window over the same data folder, to see that
 * the switches come back from the settings file.
 */
#include "AppFixture.h"

#include "model/TraySettings.h"
#include "ui/BatteryTrayIcon.h"
#include "ui/ResourceManager.h"
#include "ui/TrayIcon.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QWidget>

namespace mirab::app::test {
namespace {

using device::BatteryStatus;

constexpr std::uint32_t kBatteryKind = 0x40000000u;

// The level starts at bit 8 and bit 0 says awake: level 3, awake, gives 0x40000301.
std::uint32_t BatteryWord(int level, bool awake) {
    return kBatteryKind | static_cast<std::uint32_t>(level) << 8 | (awake ? 1u : 0u);
}

// One fixed size and pixel format, so that two icons can be compared as images.
QImage Picture(const QIcon& icon) {
    return icon.pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QString LogoFile() {
    return ui::CResourceManager::Instance().ResourceFile("skins/logo.svg");
}

// What the tray should show for a battery state.
QImage Expected(const BatteryStatus& status) {
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    QFile logo(LogoFile());
    EXPECT_TRUE(logo.open(QIODevice::ReadOnly));
    return Picture(ui::BatteryTrayIcon(logo.readAll()).Icon(status));
}

class BatteryInTheTrayTest : public AppTest {
protected:
    const ui::CTrayIcon& Tray() const { return main->TrayIcon(); }
    bool TrayShows(const BatteryStatus& status) const {
        return WaitUntil([&] { return Picture(Tray().Icon()) == Expected(status); });
    }
    bool ToolTipIs(const QString& second) const {
        const QString expected = QStringLiteral("MIRAB Wireless Mouse\n") + second;
        return WaitUntil([&] { return Tray().ToolTip() == expected; });
    }
    // Opens a new tray menu and returns its check box of that name.
    QCheckBox* MenuItem(const char* name) const {
        // The old menu's memory may hold the new one: mark it rather than remember it.
        if (QWidget* before = TopLevel(QStringLiteral("MenuWnd"))) {
            // A new menu lacks this property, and a missing property reads as false, so only the
            // old menu is passed over.
            before->setProperty("seen", true);
        }
        main->PostMessage(ui::kTrayMessage, 0, ui::kTrayRightButtonUp);
        QCheckBox* item = nullptr;
        // If no new menu shows up in time, item stays nullptr; callers that click the result
        // assert on it first.
        WaitUntil([&] {
            QWidget* menu = TopLevel(QStringLiteral("MenuWnd"));
            item = menu && !menu->property("seen").toBool()
                       ? menu->findChild<QCheckBox*>(QString::fromLatin1(name))
                       : nullptr;
            return item != nullptr;
        });
        return item;
    }
};

TEST_F(BatteryInTheTrayTest, PictureAndToolTipFollowWhatTheMouseReports) {
    Start(1);
    WakeMouse(8);
    EXPECT_TRUE(TrayShows({true, false, false, 8}));
    EXPECT_TRUE(ToolTipIs(QStringLiteral("80%")));

    drivers.PostStatus(1, BatteryWord(1, true));
    EXPECT_TRUE(TrayShows({true, false, false, 1}));
    EXPECT_TRUE(ToolTipIs(QStringLiteral("10%")));

    drivers.PostStatus(1, BatteryWord(1, false));
    EXPECT_TRUE(TrayShows({true, true, false, 1}));
    EXPECT_TRUE(ToolTipIs(QStringLiteral("10%, asleep")));

    // Device 2 is the cable. Plugging it in turns the sleeping state into awake and charging, and
    // the level stays at the 1 that the receiver last reported.
    drivers.PostArrival(2, 1);
    EXPECT_TRUE(TrayShows({true, false, true, 1}));
    EXPECT_TRUE(ToolTipIs(QStringLiteral("10%, charging")));

    // With cable and receiver both gone there is no link left, yet the state still carries level
    // 1.
    drivers.PostArrival(2, 0);
    drivers.PostArrival(1, 0);
    EXPECT_TRUE(TrayShows({false, true, false, 1}));
    EXPECT_TRUE(ToolTipIs(QStringLiteral("No mouse")));
}

TEST_F(BatteryInTheTrayTest, TheMenuSwitchesTheBatteryPictureOffAndTheChoiceIsKept) {
    Start(1);
    WakeMouse(6);
    EXPECT_TRUE(MenuItem("tray_notifications")->isChecked());
    QCheckBox* picture = MenuItem("tray_battery_icon");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->isChecked());
    picture->click();
    EXPECT_TRUE(WaitUntil([&] { return Picture(Tray().Icon()) == Picture(QIcon(LogoFile())); }));
    // The first value is the battery picture, now off; the second is the notifications, untouched
    // by this click.
    EXPECT_EQ(LoadTraySettings(TraySettingsFilePath()), (TraySettings{false, true}));
    // No battery picture either when the mouse reports again.
    drivers.PostStatus(1, BatteryWord(3, true));
    // The tooltip goes on following the level. Waiting for it first proves that the report has
    // arrived; otherwise the picture could be compared too early and pass for nothing.
    EXPECT_TRUE(ToolTipIs(QStringLiteral("30%")));
    EXPECT_EQ(Picture(Tray().Icon()), Picture(QIcon(LogoFile())));

    EXPECT_FALSE(MenuItem("tray_battery_icon")->isChecked());
    QCheckBox* notifications = MenuItem("tray_notifications");
    ASSERT_TRUE(notifications);
    notifications->click();
    EXPECT_TRUE(WaitUntil([&] {
        return LoadTraySettings(TraySettingsFilePath()) == TraySettings{false, false};
    }));

    // A new start reads the switches back.
    main.reset();
    // The data folder belongs to the fixture and outlives the window, so this start finds the file
    // saved above.
    Start(1);
    EXPECT_FALSE(MenuItem("tray_notifications")->isChecked());
    picture = MenuItem("tray_battery_icon");
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->isChecked());
    // Switched on again before the mouse reports, so the next picture must be the battery at level
    // 6.
    picture->click();
    WakeMouse(6);
    EXPECT_TRUE(TrayShows({true, false, false, 6}));
}

} // namespace
} // namespace mirab::app::test
