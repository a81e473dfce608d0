// Undo, restore, the side bar's status and the window without the mouse.
#include "AppFixture.h"

#include "app/AppMessages.h"
#include "app/SideBarText.h"
#include "device/DeviceMessages.h"
#include "model/Backups.h"
#include "model/ProfileFile.h"
#include "ui/ListUI.h"
#include "ui/MenuWnd.h"
#include "ui/RangeUI.h"
#include "ui/ResourceManager.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTimer>

namespace mirab::app::test {
namespace {

QString Text(const char* id) {
    return ui::CResourceManager::Instance().GetText(QString::fromLatin1(id));
}

class SafetyTest : public AppTest {
protected:
    QString Status() const {
        ui::CControlUI* label = Control("wireless_status_label");
        return label->IsVisible() ? label->GetText() : QString();
    }
    bool UndoShown() const { return Control("wireless_undo_btn")->IsVisible(); }
    std::string SavedFile() const { return mirab::test::ReadAll(dir.SettingsFile()); }
    std::vector<BackupInfo> Backups() const {
        return ListBackups(dir.SettingsFile().parent_path());
    }
    std::optional<BackupInfo> BackupFor(const char* reason) const {
        for (const BackupInfo& backup : Backups()) {
            if (backup.reason == reason) {
                return backup;
            }
        }
        return std::nullopt;
    }
    // A profile 3 of our own, on disk before the change that is to be undone.
    void MakeOwnSettings() {
        {
            auto block = main->Page().Settings().Lock();
            block->profiles[2].lightMode = 2;
            block->profiles[2].dpiValues[0] = 42;
            block->currentProfile = 2;
        }
        ASSERT_TRUE(main->Page().Settings().Save());
        main->Page().RefreshPages();
    }
    std::size_t SentNow() const { return log.Sent().size(); }
    // The start's profile report, kept while the mouse slept, has gone: what is sent
    // from now on is the test's own.
    void WaitForTheStartsReport() {
        ASSERT_TRUE(WaitUntil([&] { return ProfileReports().size() == 1; }));
        log.Clear();
    }
};

// Reset keeps its one click; Undo puts back the backup taken just before it, sends every
// profile again, and goes once used.
TEST_F(SafetyTest, AResetCanBeUndoneForTenSeconds) {
    Start(1);
    WakeMouse();
    MakeOwnSettings();
    WaitForTheStartsReport();
    const std::string before = SavedFile();
    EXPECT_FALSE(UndoShown());
    Click("wireless_reset_profile_btn");
    EXPECT_EQ(main->Page().Settings().Lock()->profiles[2].lightMode, 7);
    EXPECT_TRUE(UndoShown());
    EXPECT_EQ(main->Text().UndoMsLeft() > SideBarText::kUndoMs - 1000, true);
    ASSERT_TRUE(WaitUntil([&] { return SentNow() == 21; }));
    log.Clear();

    Click("wireless_undo_btn");
    {
        auto block = main->Page().Settings().Lock();
        EXPECT_EQ(block->profiles[2].lightMode, 2);
        EXPECT_EQ(block->profiles[2].dpiValues[0], 42);
        EXPECT_EQ(block->currentProfile, 2);
    }
    EXPECT_FALSE(UndoShown());
    ASSERT_TRUE(WaitUntil([&] { return SentNow() == 21; })) << "every profile again";
    EXPECT_EQ(log.Sent().back().bytes, (std::vector<std::uint8_t>{12, 4, 3, 5}));
    EXPECT_TRUE(WaitUntil([&] { return SavedFile() == before; }));
    // What the undo replaced (the reset) is a backup of its own.
    const auto kept = BackupFor("restore");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->currentProfile, 0);
}

TEST_F(SafetyTest, AnImportCanBeUndoneAndAnExportSaysItIsDone) {
    Start(1);
    MakeOwnSettings();
    const std::filesystem::path file = dir.Root() / "other.pro";
    auto other = std::make_unique<ProfileRecord>(main->Page().Settings().Lock()->profiles[0]);
    ASSERT_TRUE(WriteProfileFile(file, *other));
    QString offered;
    main->Page().SetFileChooser([&](bool save, const QString& start) {
        offered = start;
        return save ? QString::fromStdString((dir.Root() / "out.pro").string())
                    : QString::fromStdString(file.string());
    });
    Click("wireless_export_profile_btn");
    EXPECT_TRUE(offered.endsWith(QStringLiteral("/Profile 3.pro"))) << offered.toStdString();
    EXPECT_EQ(Status(), Text("export_done_text"));
    EXPECT_FALSE(UndoShown()) << "an export changes nothing";

    Click("wireless_import_profile_btn");
    EXPECT_EQ(main->Page().Settings().Lock()->profiles[2].lightMode, other->lightMode);
    EXPECT_TRUE(UndoShown());
    Click("wireless_undo_btn");
    EXPECT_EQ(main->Page().Settings().Lock()->profiles[2].lightMode, 2);
}

// Restore settings…: the dialog lists the backups; the one chosen comes back, and what it
// replaces is kept.
TEST_F(SafetyTest, RestoreFromTheTrayMenuPutsTheChosenBackupBack) {
    Start(1);
    WakeMouse();
    MakeOwnSettings();
    WaitForTheStartsReport();
    Click("wireless_reset_profile_btn"); // backs up our own settings as "reset"
    ASSERT_TRUE(WaitUntil([&] { return SentNow() == 21; }));
    log.Clear();
    const std::size_t backups = Backups().size();
    int rows = -1;
    QTimer::singleShot(50, [&] {
        QWidget* window = TopLevel(QStringLiteral("RestoreWnd"));
        ASSERT_NE(window, nullptr);
        auto* list = dynamic_cast<ui::CListUI*>(
            ui::CControlUI::FromWidget(window->findChild<QWidget*>("restore_list")));
        ASSERT_NE(list, nullptr);
        rows = list->GetCount();
        for (int row = 0; row < rows; ++row) {
            if (list->GetItemAt(row)->GetText().contains(Text("backup_reason_reset_text"))) {
                list->SelectItem(row);
            }
        }
        window->findChild<QAbstractButton*>("restore_btn")->click();
    });
    auto* command = new ui::MenuCommand{QStringLiteral("restore_settings"), QString(), QString()};
    main->SendMessage(ui::kMenuCommandMessage, reinterpret_cast<std::uintptr_t>(command));
    EXPECT_EQ(rows, static_cast<int>(backups));
    EXPECT_TRUE(main->IsVisible()) << "over the window";
    EXPECT_EQ(main->Page().Settings().Lock()->profiles[2].lightMode, 2);
    EXPECT_EQ(Backups().size(), backups + 1);
    EXPECT_TRUE(BackupFor("restore").has_value());
    ASSERT_TRUE(WaitUntil([&] { return SentNow() == 21; }));
}

// While a request goes out the side bar counts its reports, then says it is done.
TEST_F(SafetyTest, TheSideBarCountsTheReportsThenSaysSaved) {
    Start(1);
    WakeMouse();
    ASSERT_TRUE(WaitUntil([&] { return !ProfileReports().empty(); }));
    main->SendMessage(device::kApplyProgressMessage, 7, 21);
    EXPECT_EQ(Status(), QStringLiteral("Sending to the mouse… 7 of 21"));
    main->SendMessage(device::kApplyRingMessage, 0, 1);
    EXPECT_EQ(Status(), Text("saved_on_mouse_text"));
    // A request that did not reach the mouse is not called saved.
    main->SendMessage(device::kApplyProgressMessage, 1, 2);
    main->SendMessage(device::kApplyRingMessage, 0, 0);
    EXPECT_EQ(Status(), Text("saved_on_mouse_text")) << "the earlier one's, nothing new";
    // A real request: each of its reports is counted, then it is saved.
    QStringList seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (seen.isEmpty() || seen.back() != Status()) {
            seen << Status();
        }
    });
    watch.start(0);
    log.Clear();
    Click("wireless_reset_profile_btn");
    ASSERT_TRUE(WaitUntil([&] { return log.Sent().size() == 21; }));
    ASSERT_TRUE(WaitUntil([&] { return seen.back() == Text("saved_on_mouse_text"); }));
    EXPECT_FALSE(seen.contains(QStringLiteral("Sending to the mouse… 22 of 21")));
    EXPECT_GE(seen.size(), 3);
}

// Without the mouse the window still opens, says so, and keeps every change.
TEST_F(SafetyTest, WithoutAMouseTheWindowOpensOfflineAndKeepsChanges) {
    Start(0);
    main->ShowWindow(false);
    EXPECT_EQ(Status(), Text("offline_text"));
    EXPECT_EQ(Control("wireless_link_label")->GetText(), "link_none_text");
    for (int request = 0; request < 3; ++request) {
        main->ShowWindow(false);
        if (request == 0) {
            main->SendMessage(kShowInstanceMessage);
        } else if (request == 1) {
            main->SendMessage(ui::kTrayMessage, 0, ui::kTrayLeftButtonUp);
        } else {
            auto* configuration =
                new ui::MenuCommand{QStringLiteral("Configuration"), QString(), QString()};
            main->SendMessage(ui::kMenuCommandMessage,
                              reinterpret_cast<std::uintptr_t>(configuration));
        }
        EXPECT_TRUE(main->IsVisible()) << request;
        EXPECT_EQ(TopLevel(QStringLiteral("MsgWnd")), nullptr) << "no warning any more";
    }
    main->Page().Settings().Lock()->profiles[1].lightMode = 3;
    Click("wireless_reset_profile_btn");
    ASSERT_TRUE(WaitUntil([&] {
        const std::string saved = SavedFile();
        return saved.size() == sizeof(SettingsBlock) &&
               reinterpret_cast<const SettingsBlock*>(saved.data())->profiles[1].lightMode == 7;
    })) << "saved at once";
    EXPECT_TRUE(UndoShown());
}

// The badge names the link in use; the cable goes first, as the worker sends through it.
TEST_F(SafetyTest, TheBadgeNamesTheLinkAndTheWindowStaysWhenItGoes) {
    Start(1);
    main->ShowWindow(true);
    ASSERT_TRUE(WaitUntil([&] { return main->devicePresent() == 1; }));
    ui::CControlUI* badge = Control("wireless_link_label");
    EXPECT_EQ(badge->GetText(), "link_receiver_text");
    EXPECT_EQ(Status(), QString());
    drivers.PostArrival(2, 1);
    ASSERT_TRUE(WaitUntil([&] { return badge->GetText() == "link_cable_text"; }));

    const QString about = QStringLiteral("AboutWnd");
    bool stayed = false;
    QTimer::singleShot(20, [&] {
        drivers.PostArrival(2, 0);
        drivers.PostArrival(1, 0);
    });
    QTimer::singleShot(1500, [&] {
        if (QWidget* open = TopLevel(about)) {
            stayed = true;
            QMetaObject::invokeMethod(open->findChild<QObject*>("exit"), "click");
        }
    });
    Click("main_menu_btn"); // returns once the about window has closed
    EXPECT_TRUE(stayed) << "the dialog stays with the window";
    EXPECT_EQ(main->devicePresent(), 0);
    EXPECT_TRUE(main->IsVisible());
    EXPECT_EQ(badge->GetText(), "link_none_text");
    EXPECT_EQ(Status(), Text("offline_text"));
    auto* deviceTabs = dynamic_cast<ui::CTabLayoutUI*>(Control("device_tab_switch"));
    ASSERT_NE(deviceTabs, nullptr);
    EXPECT_EQ(deviceTabs->GetCurSel(), 0) << "the pages stay";

    drivers.PostArrival(1, 1);
    ASSERT_TRUE(WaitUntil([&] { return badge->GetText() == "link_receiver_text"; }));
    EXPECT_NE(Status(), Text("offline_text"));
}

// The cable in at 10 %: charging, so no low-battery banner, and the bar shows at least
// the level the mouse last reported. The window is back at its size once the banner goes.
TEST_F(SafetyTest, ChargingHidesTheBannerAndTheBarKeepsTheLevel) {
    Start(1);
    main->ShowWindow(true);
    Click("wireless_button_btn"); // the tallest page
    QCoreApplication::processEvents();
    const QSize size = main->GetWidget()->size();
    ui::CControlUI* banner = Control("low_power_label");
    auto* progress = dynamic_cast<ui::CProgressUI*>(Control("progress_ms_1_power"));
    ASSERT_NE(progress, nullptr);
    WakeMouse(1);
    ASSERT_TRUE(banner->IsVisible());
    ASSERT_TRUE(WaitUntil([&] { return main->Page().Status().bannerOffset() == 0; }));

    drivers.PostArrival(2, 1);
    ASSERT_TRUE(WaitUntil([&] { return Control("label_power")->GetText() == "charging_text"; }));
    int lowest = 100;
    const auto watchBar = [&] {
        lowest = std::min(lowest, progress->GetValue());
        return !banner->IsVisible();
    };
    EXPECT_TRUE(WaitUntil(watchBar)) << "charging: the banner goes";
    drivers.PostStatus(1, 0x40000001u | 1u << 8); // 10 % again, still on the cable
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        watchBar();
    }
    EXPECT_FALSE(banner->IsVisible()) << "not while charging";
    EXPECT_GE(lowest, 10) << "never an empty bar";
    EXPECT_TRUE(WaitUntil([&] { return main->GetWidget()->size() == size; }))
        << main->GetWidget()->width() << "x" << main->GetWidget()->height();
}

// The macro page hears that it goes out of sight before another page shows and when the
// window hides, so that it loses no rename and records nothing; not while it stays.
TEST_F(SafetyTest, TheMacroPageHearsWhenItGoesOutOfSight) {
    Start(1);
    main->ShowWindow(true);
    Click("wireless_macro_btn");
    int& hidings = main->macroPage->hidings;
    const int before = hidings;
    Click("wireless_dpi_setting_btn");
    EXPECT_EQ(hidings, before + 1);
    Click("wireless_macro_btn");
    main->macroPage->modified = true;
    Click("wireless_light_btn"); // refused: the save-first warning
    EXPECT_EQ(hidings, before + 1);
    main->ShowWindow(false);
    EXPECT_TRUE(WaitUntil([&] { return hidings == before + 2; }));
}

} // namespace
} // namespace mirab::app::test
