/*
 * Drives the main window from both ends, with clicks as the user and posted status and arrival
 * events as the mouse, and checks the controls, the settings block, the files and the reports
 * sent. Reports and device events arrive asynchronously, so their effects are awaited with
 * WaitUntil, while the effects of a click inside the window are checked right after it. Reports
 * stay pending while the mouse sleeps, so tests that count them call WakeMouse first and wait for
 * the start's own report before they clear the log. The settings are read through a short-lived
 * Lock(), or as a copy of one profile.
 */
#include "AppFixture.h"

#include "app/AppMessages.h"
#include "device/DeviceMessages.h"
#include "model/Backups.h"
#include "model/FactoryDefaults.h"
#include "model/ProfileFile.h"
#include "model/Utf16.h"
#include "ui/ButtonsUI.h"
#include "ui/ComboUI.h"
#include "ui/ContainerUI.h"
#include "ui/RangeUI.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include <cstring>

namespace mirab::app::test {
namespace {

const QString kMessage = QStringLiteral("MsgWnd");

// The profile switch report. Its third byte counts profiles from 1 while the settings block counts
// from 0: index 1 gives {12, 4, 2, 5}.
std::vector<std::uint8_t> ProfileReport(int profile) {
    return {12, 4, static_cast<std::uint8_t>(profile + 1), 5};
}

// A missing control, or one that is not an option, counts as not selected. A negated check
// therefore passes for a misspelt name as well.
bool IsSelected(ui::CControlUI* control) {
    auto* option = dynamic_cast<ui::COptionUI*>(control);
    return option && option->IsSelected();
}

// Closes the next message window as soon as it shows, and remembers its text.
class MessageCloser {
public:
    // Must exist before the click that brings up the message: the tests read the text as soon as
    // Click returns, so the timer has to fire while the message is open. With no message the text
    // stays empty and the contains checks fail.
    MessageCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* window = TopLevel(kMessage)) {
                text = LabelText(window, "warning");
                window->close();
            }
        });
        timer_.start(20);
    }
    QString text;

private:
    // Declared after the text, so it is destroyed first and no timeout can write to a string that
    // is gone.
    QTimer timer_;
};

// The settings file has to be written before Start, which loads it. Index 3 in the block is the
// button numbered 4.
TEST_F(AppTest, StartSelectsTheCurrentProfileAndTellsTheMouse) {
    auto block = std::make_unique<SettingsBlock>();
    ApplyFactoryDefaults(*block);
    block->currentProfile = 3;
    mirab::test::WriteAll(dir.SettingsFile(),
                          std::string(reinterpret_cast<const char*>(block.get()), sizeof *block));
    Start(1);
    EXPECT_TRUE(IsSelected(Control("wireless_profile_4_btn")));
    // The mouse was still asleep then; once awake, a profile choice reaches it.
    WakeMouse();
    Click("wireless_profile_2_btn");
    EXPECT_EQ(main->Page().Settings().Lock()->currentProfile, 1);
    // The start-up request may still be on its way to the worker when the mouse wakes.
    EXPECT_TRUE(WaitUntil(
        [&] { return !ProfileReports().empty() && ProfileReports().back() == ProfileReport(1); }));
    // 24 refreshes for each profile shown: once at the start and once for the click.
    EXPECT_EQ(main->buttonPage->refreshed, 2 * 24);
}

// An edit on the button page ends with every change of the profile shown, whether the
// user or the mouse made it.
TEST_F(AppTest, AProfileChangeEndsTheButtonEdit) {
    Start(1);
    WakeMouse();
    const int before = main->buttonPage->cancelled;
    Click("wireless_profile_2_btn");
    EXPECT_EQ(main->buttonPage->cancelled, before + 1);
    // The mouse counts profiles from 1 as well: the 3 in the low digit becomes index 2.
    drivers.PostStatus(1, 0x80000003u);
    EXPECT_TRUE(WaitUntil([&] { return main->Page().Settings().Lock()->currentProfile == 2; }));
    EXPECT_EQ(main->buttonPage->cancelled, before + 2);
}

// While the cable is in, the side bar says "charging" whatever levels the mouse reports;
// once it goes, the last level stays on the label and the bar until the mouse reports.
TEST_F(AppTest, BatteryChargingAndSleepDisplay) {
    Start(1);
    auto* progress = dynamic_cast<ui::CProgressUI*>(Control("progress_ms_1_power"));
    ASSERT_NE(progress, nullptr);
    ui::CControlUI* label = Control("label_power");
    EXPECT_TRUE(Control("wireless_sleep_label")->IsVisible());
    // Levels come in tenths: 7 shows as 70, and the 06 in the status 0x40000601 below as 60%.
    WakeMouse(7);
    EXPECT_EQ(progress->GetValue(), 70);
    EXPECT_FALSE(Control("wireless_sleep_label")->IsVisible());

    drivers.PostArrival(2, 1); // the cable: charging, the bar runs
    ASSERT_TRUE(WaitUntil([&] { return label->GetText() == "charging_text"; }));
    EXPECT_TRUE(label->IsResourceText());
    drivers.PostStatus(2, 0x40000601); // a level while charging
    // The value has to move away from this one, which shows that the animation still runs after
    // the level came in.
    const int before = progress->GetValue();
    EXPECT_TRUE(WaitUntil([&] { return progress->GetValue() != before; }));
    EXPECT_EQ(label->GetText(), "charging_text");
    EXPECT_TRUE(label->IsResourceText());

    drivers.PostArrival(2, 0);
    // The label holds a text id while charging and a literal percentage afterwards, so the change
    // of kind marks the end of charging.
    ASSERT_TRUE(WaitUntil([&] { return !label->IsResourceText(); }));
    EXPECT_EQ(label->GetText(), "60%");
    EXPECT_TRUE(Control("wireless_sleep_label")->IsVisible()) << "until the mouse reports";
    // Gives a leftover animation step the chance to run; one that did would move the bar off 60.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(progress->GetValue(), 60) << "the last level, not where the animation stopped";
}

// The banner slides in over visible steps and rests where the style sheet puts its
// text, then slides out again.
// The animation is for the eye: hidden, the window wakes nobody.
TEST_F(AppTest, TheChargingAnimationRunsOnlyWhileTheWindowIsShown) {
    Start(1);
    auto* progress = dynamic_cast<ui::CProgressUI*>(Control("progress_ms_1_power"));
    ASSERT_NE(progress, nullptr);
    main->ShowWindow(true);
    drivers.PostArrival(2, 1);
    int value = progress->GetValue();
    ASSERT_TRUE(WaitUntil([&] { return progress->GetValue() != value; }));

    main->ShowWindow(false);
    // Read again after hiding, since the bar may have moved since the last wait. The wait that
    // follows is meant to run out, so it costs its full 800 ms.
    value = progress->GetValue();
    EXPECT_FALSE(WaitUntil([&] { return progress->GetValue() != value; }, 800));

    main->ShowWindow(true);
    EXPECT_TRUE(WaitUntil([&] { return progress->GetValue() != value; }));
}

TEST_F(AppTest, LowBatteryBannerSlidesInAndOut) {
    Start(1);
    main->ShowWindow(true);
    ui::CControlUI* banner = Control("low_power_label");
    EXPECT_FALSE(banner->IsVisible());
    // The first and last dark (text) columns of the banner's picture.
    const auto textColumns = [&] {
        const QImage image = banner->GetWidget()->grab().toImage();
        std::pair<int, int> columns{-1, -1};
        // Columns are the outer loop, so the first hit is the leftmost dark column and the last
        // hit the rightmost. Without any dark pixel both stay -1, which fails the comparisons
        // below instead of passing unnoticed.
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() == 255 && c.lightness() < 60) {
                    columns.first = columns.first < 0 ? x : columns.first;
                    columns.second = x;
                }
            }
        }
        return columns;
    };
    WakeMouse(1);
    EXPECT_TRUE(banner->IsVisible());
    // The offset is negative while the banner is away and 0 at rest, so half of kBannerHidden is
    // the midpoint of the way in. The picture has to be taken between the two, with some text
    // already in view.
    const int middle = SideBarStatus::kBannerHidden / 2;
    ASSERT_TRUE(WaitUntil([&] { return main->Page().Status().bannerOffset() >= middle; }));
    EXPECT_LT(main->Page().Status().bannerOffset(), 0) << "still on its way";
    const auto partWay = textColumns();
    EXPECT_TRUE(WaitUntil([&] { return main->Page().Status().bannerOffset() == 0; }));
    // Handles what the last step left in the event queue before the resting picture is taken.
    QCoreApplication::processEvents();
    const auto rest = textColumns();
    EXPECT_GE(rest.first, 12) << "the styled padding";
    EXPECT_GT(partWay.first, rest.first + 60) << "part-way in, the text is still on its way";

    // Level 4 no longer counts as low. The offset is checked once the banner is invisible, so it
    // has to travel the whole way out before it hides.
    WakeMouse(4);
    EXPECT_TRUE(WaitUntil([&] { return !banner->IsVisible(); }));
    EXPECT_EQ(main->Page().Status().bannerOffset(), SideBarStatus::kBannerHidden);
}

TEST_F(AppTest, PageButtonsSwitchTabsUnlessMacrosAreUnsaved) {
    Start(1);
    auto* tabs = dynamic_cast<ui::CTabLayoutUI*>(Control("wireless_tab_switch"));
    ASSERT_NE(tabs, nullptr);
    const char* buttons[] = {"wireless_light_btn", "wireless_button_btn",
                             "wireless_dpi_setting_btn", "wireless_macro_btn"};
    // The order of the buttons is the order of the tabs. The round visits all four pages and ends
    // on 3, the macro page, which the refusal below starts from.
    for (int page : {3, 2, 1, 0, 3}) {
        Click(buttons[page]);
        EXPECT_EQ(tabs->GetCurSel(), page);
    }
    main->macroPage->modified = true;
    // The tabs show the page that stays while the warning is up, not the one refused.
    bool macroTabShown = false;
    // Runs while the warning is up, the only moment at which a tab that switches and then jumps
    // back would show. The flag starts false, so a warning that never comes fails the test too.
    main->macroPage->onWarning = [&] {
        macroTabShown = IsSelected(Control("wireless_macro_btn")) &&
                        !IsSelected(Control("wireless_dpi_setting_btn"));
    };
    Click("wireless_dpi_setting_btn");
    EXPECT_EQ(main->macroPage->warned, 1);
    EXPECT_TRUE(macroTabShown);
    EXPECT_EQ(tabs->GetCurSel(), 3);
    EXPECT_TRUE(IsSelected(Control("wireless_macro_btn")));
}

TEST_F(AppTest, ResetGivesFactoryProfilesAndSendsThemAll) {
    Start(1);
    WakeMouse();
    // The start's profile switch, kept while the mouse slept, goes once it wakes.
    ASSERT_TRUE(WaitUntil([&] { return ProfileReports().size() == 1; }));
    Click("wireless_profile_3_btn");
    ASSERT_TRUE(WaitUntil([&] { return ProfileReports().size() == 2; }));
    main->Page().Settings().Lock()->profiles[2].lightMode = 2;
    // From here on the log holds only what the reset sends: three settings reports for each of 5
    // profiles, 5 button reports and 1 profile report, 15 + 5 + 1 = 21.
    log.Clear();
    const int cancelled = main->buttonPage->cancelled;
    Click("wireless_reset_profile_btn");
    {
        // The block ends the lock before the wait below; held any longer, it would keep the worker
        // from reading the settings it has to send.
        auto block = main->Page().Settings().Lock();
        EXPECT_EQ(block->currentProfile, 0);
        EXPECT_EQ(block->profiles[2].lightMode, 7);
    }
    EXPECT_TRUE(IsSelected(Control("wireless_profile_1_btn")));
    EXPECT_EQ(main->buttonPage->cancelled, cancelled + 1);
    // All five profiles, then the profile report of the current one.
    EXPECT_TRUE(WaitUntil([&] { return log.Sent().size() == 21; }));
    EXPECT_EQ(log.Sent().back().bytes, ProfileReport(0));
}

class ProfileExchange : public AppTest {
protected:
    std::filesystem::path File(const char* name) const { return dir.Root() / name; }
    // Answers export and import alike with the same path, whatever is asked, so no file dialog
    // opens. The path is captured by value and outlives the caller's argument.
    void ChooseFile(const std::filesystem::path& file) {
        main->Page().SetFileChooser(
            [file](bool, const QString&) { return QString::fromStdString(file.string()); });
    }
    // Returns a copy and drops the lock, so a snapshot taken before an action stays as it was and
    // can be compared byte by byte afterwards.
    ProfileRecord Profile(int index) { return main->Page().Settings().Lock()->profiles[index]; }
};

TEST_F(ProfileExchange, ExportThenImportIntoAnotherProfile) {
    Start(1);
    {
        auto block = main->Page().Settings().Lock();
        block->currentProfile = 4;
        // Two values that set this profile apart from the others. The reserved byte shows that the
        // file carries the whole record, not just the known settings.
        block->profiles[4].dpiValues[0] = 21;
        block->profiles[4].reserved0[3] = 9;
    }
    ChooseFile(File("four.pro"));
    Click("wireless_export_profile_btn");
    ASSERT_EQ(std::filesystem::file_size(File("four.pro")), sizeof(ProfileRecord));

    Click("wireless_profile_3_btn");
    // Index 1 is the neighbour of the import's target, index 2, and must come through unchanged.
    const ProfileRecord untouched = Profile(1);
    Click("wireless_import_profile_btn");
    const ProfileRecord four = Profile(4);
    const ProfileRecord two = Profile(2);
    EXPECT_EQ(std::memcmp(&two, &four, sizeof two), 0);
    const ProfileRecord one = Profile(1);
    EXPECT_EQ(std::memcmp(&untouched, &one, sizeof one), 0);
    EXPECT_EQ(main->Page().Settings().Lock()->currentProfile, 2);
    EXPECT_FALSE(std::filesystem::exists(dir.MacroFile())); // no macro buttons: untouched
}

TEST_F(ProfileExchange, ImportTakesTheMacrosUnderNewNames) {
    Start(1);
    MacroRecord existing{};
    SetFieldText(existing.name, u"Burst");
    main->Macros().Append(existing);

    // A copy: the edits below reach the file only, and the profile in the settings changes with
    // the import alone.
    ProfileRecord incoming = Profile(0);
    ButtonEntry& button = incoming.buttons[5];
    button.functionCode = kFunctionMacro;
    // Differs from the existing Burst in letter case only, which already counts as taken: the
    // import has to call it burst_1.
    SetFieldText(button.macroName, u"burst");
    button.macroActionCount = 1;
    button.macroActions[0] = {0x04, kMacroPress, 10};
    ASSERT_TRUE(WriteProfileFile(File("macro.pro"), incoming));
    ChooseFile(File("macro.pro"));

    const int rebuiltBefore = main->macroPage->rebuilt;
    Click("wireless_import_profile_btn");
    ASSERT_EQ(main->Macros().Count(), 2);
    EXPECT_EQ(FieldText(main->Macros().MacroAt(1)->name), u"burst_1");
    EXPECT_EQ(FieldText(Profile(0).buttons[5].macroName), u"burst_1");
    // The library counts from 0: Burst is at 0 and the imported macro is appended at 1. The button
    // must carry both the new name and this index, or it would point at the wrong macro.
    EXPECT_EQ(Profile(0).buttons[5].macroLibraryIndex, 1);
    EXPECT_EQ(std::filesystem::file_size(dir.MacroFile()), 2 * sizeof(MacroRecord));
    EXPECT_EQ(main->macroPage->rebuilt, rebuiltBefore + 1);
}

TEST_F(ProfileExchange, AFileOfTheWrongSizeIsRefusedWithAMessage) {
    Start(1);
    // 1000 bytes cannot be a profile record; the message has to name 32872.
    mirab::test::WriteAll(File("bad.pro"), std::string(1000, '\x01'));
    ChooseFile(File("bad.pro"));
    const ProfileRecord before = Profile(0);
    MessageCloser closer;
    Click("wireless_import_profile_btn");
    EXPECT_TRUE(closer.text.contains(QStringLiteral("32872")));
    const ProfileRecord after = Profile(0);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof after), 0);
}

// A FIFO picked for import is refused at once, never waited on.
TEST_F(ProfileExchange, AFifoIsRefusedWithAMessage) {
    Start(1);
    // Opening a FIFO for reading normally blocks until somebody writes to it, and nobody does
    // here: an import that simply opened the file would hang the test.
    mirab::test::MakeFifo(File("fifo.pro"));
    ChooseFile(File("fifo.pro"));
    const ProfileRecord before = Profile(0);
    MessageCloser closer;
    Click("wireless_import_profile_btn");
    EXPECT_TRUE(closer.text.contains(QStringLiteral("could not be read")))
        << closer.text.toStdString();
    const ProfileRecord after = Profile(0);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof after), 0);
}

TEST_F(ProfileExchange, CancelledDialogsChangeNothing) {
    Start(1);
    // An empty path is what the page gets when the user cancels the dialog.
    main->Page().SetFileChooser([](bool, const QString&) { return QString(); });
    const ProfileRecord before = Profile(0);
    Click("wireless_export_profile_btn");
    Click("wireless_import_profile_btn");
    const ProfileRecord after = Profile(0);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof after), 0);
    // Nothing was written but what the start saved: the settings, and the fingerprint of
    // what the mouse holds.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Root())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.find(".tmp-") == std::string::npos) {
            files.push_back(name); // a save under way is not another file
        }
    }
    // A directory is listed in no particular order, so the names are sorted before the exact
    // comparison.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Config_1.data", "mouse.image"}));
}

TEST_F(AppTest, ALightingModeFromTheMouseMovesTheLightingPageAndSendsNothing) {
    Start(1);
    WakeMouse();
    // The start's profile switch, kept while the mouse slept, goes once it wakes.
    ASSERT_TRUE(WaitUntil([&] { return ProfileReports().size() == 1; }));
    auto* combo = dynamic_cast<ui::CComboUI*>(Control("wireless_light_mode_combo"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCurSel(), 7); // the factory mode
    // Cleared only after the start's report has gone out, so that anything found below was caused
    // by the mode change.
    log.Clear();
    // The mode is taken as it stands, unlike a profile number: the low digit 4 selects entry 4.
    drivers.PostStatus(1, 0x70000004u);
    EXPECT_TRUE(WaitUntil([&] { return combo->GetCurSel() == 4; }));
    EXPECT_EQ(main->Page().Settings().Lock()->Current().lightMode, 4);
    // Not even once the lighting page's pause is over.
    EXPECT_FALSE(WaitUntil([&] { return !log.Sent().empty(); }, 800));
}

TEST(MainWndFactory, MakesTheLightingPageForItsNameInAnyLetterCase) {
    CMainWnd window;
    for (const char* name : {"WirelessLight", "wirelesslight", "WIRELESSLIGHT"}) {
        ui::CControlUI* page = window.CreateControl(QString::fromLatin1(name));
        ASSERT_NE(page, nullptr) << name;
        EXPECT_EQ(page->GetClass(), QStringLiteral("WirelessLightUI"));
        // The page has no parent here that would delete it, so the test does.
        delete page->GetWidget();
    }
    // One letter too many: the whole name has to match, not just its beginning.
    EXPECT_EQ(window.CreateControl(QStringLiteral("WirelessLights")), nullptr);
}

TEST_F(ProfileExchange, ImportAndResetEachKeepTheFilesAsTheyWereBefore) {
    Start(1);
    ASSERT_TRUE(WriteProfileFile(File("one.pro"), Profile(1)));
    const std::filesystem::path folder = dir.SettingsFile().parent_path();
    auto backupOf = [&](const char* reason) {
        for (const BackupInfo& backup : ListBackups(folder)) {
            if (backup.reason == reason) {
                return mirab::test::ReadAll(folder / "backups" / backup.name / "Config_1.data");
            }
        }
        // Not a possible file content here, so a missing backup shows up as a readable mismatch.
        return std::string("no backup");
    };
    // Read before the click, because the import saves the settings file anew.
    const std::string beforeImport = mirab::test::ReadAll(dir.SettingsFile());
    ChooseFile(File("one.pro"));
    Click("wireless_import_profile_btn");
    EXPECT_EQ(backupOf("import"), beforeImport);

    // Differs from what the program holds in memory, so the reset's backup can match only if it is
    // copied from the file on disk.
    mirab::test::WriteAll(dir.SettingsFile(), std::string(sizeof(SettingsBlock), '\x02'));
    Click("wireless_reset_profile_btn");
    EXPECT_EQ(backupOf("reset"), std::string(sizeof(SettingsBlock), '\x02'));
}

} // namespace
} // namespace mirab::app::test
