#include "MacroPageFixture.h"

#include "ui/ButtonsUI.h"
#include "ui/EditUI.h"
#include "ui/ListUI.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>

namespace mirab::pages::test {
namespace {

constexpr std::uint8_t kA = 0x04;
constexpr std::uint8_t kB = 0x05;
constexpr std::uintptr_t kVkA = 'A';
constexpr std::uintptr_t kVkB = 'B';

struct Event {
    std::uintptr_t code;
    std::intptr_t flag;
    std::uint32_t advance = 0; // ms passing before the event
};

class MacroRecordingTest : public MacroPageTest {
protected:
    void StartRecording() {
        Click("wireless_macro_record_btn");
        ASSERT_TRUE(page->bRecording());
    }
    void Deliver(const std::vector<Event>& events) {
        for (const Event& e : events) {
            tick += e.advance;
            page->OnRecordEvent(e.code, e.flag);
        }
    }
    std::string RecordBoxText() const {
        return Control("wireless_macro_record_btn")->GetText().toStdString();
    }
};

TEST_F(MacroRecordingTest, StartingAndStoppingDriveTheHookAndTheRecordBox) {
    Library({{}});
    SelectMacro(0);
    host->flags = {1, 0, 1, 1};
    StartRecording();
    EXPECT_EQ(host->flags, (HookCaptureFlags{0, 1, 0, 0}));
    EXPECT_EQ(hook.TakeCalls(), "installhook;enablehook(1);mousewheelenable(0);");
    EXPECT_EQ(RecordBoxText(), "stop_recording_text");
    EXPECT_TRUE(Modified());

    // Mouse buttons are reported only while the pointer is away from the box.
    Notify("wireless_macro_record_btn", "mouseleave");
    Notify("wireless_macro_record_btn", "mouseenter");
    EXPECT_EQ(hook.TakeCalls(), "enablemousehook(1);enablemousehook(0);");

    Click("wireless_macro_record_btn");
    EXPECT_FALSE(page->bRecording());
    EXPECT_EQ(hook.TakeCalls(), "removehook;removemousehook;enablemousehook(0);enablehook(0);"
                                "mousewheelenable(0);");
    EXPECT_EQ(RecordBoxText(), "start_recording_text");
    EXPECT_FALSE(ControlAs<ui::CCheckBoxUI>("wireless_macro_record_btn")->GetCheck());
    EXPECT_TRUE(Modified()); // the user saves or cancels
    EXPECT_EQ(host->flags, (HookCaptureFlags{0, 1, 0, 0}));
    Notify("wireless_macro_record_btn", "mouseleave");
    EXPECT_EQ(hook.TakeCalls(), ""); // not recording: ignored
}

// Drawn as a button, it must not react only on its text.
TEST_F(MacroRecordingTest, TheRecordBoxTakesAClickAnywhereOnIt) {
    Library({{}});
    SelectMacro(0);
    QWidget* box = Control("wireless_macro_record_btn")->GetWidget();
    const QPointF edge(box->width() - 3, box->height() / 2);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, edge, box->mapToGlobal(edge), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(box, &event);
    }
    EXPECT_TRUE(page->bRecording());
}

TEST_F(MacroRecordingTest, EventsBecomeActionsWithRepeatsDropped) {
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<Action> expected; // delays in no-delay mode
    };
    const std::vector<Case> cases{
        {"a held key repeats its press",
         {{kVkA, 0}, {kVkA, 0}, {kVkA, 0}, {kVkA, 1}},
         {{kA, 1, 2}, {kA, 2, 2}}},
        {"two taps",
         {{kVkA, 0}, {kVkA, 1}, {kVkA, 0}, {kVkA, 1}},
         {{kA, 1, 2}, {kA, 2, 2}, {kA, 1, 2}, {kA, 2, 2}}},
        {"mouse buttons",
         {{0x201, 0}, {0x202, 0}, {0x204, 0}, {0x205, 0}, {0x207, 0}, {0x208, 0}},
         {{0xF1, 1, 2}, {0xF1, 2, 2}, {0xF2, 1, 2}, {0xF2, 2, 2}, {0xF3, 1, 2}, {0xF3, 2, 2}}},
        {"side buttons by their flag",
         {{0x20B, 1}, {0x20C, 1}, {0x20B, 2}, {0x20C, 2}},
         {{0xF5, 1, 2}, {0xF5, 2, 2}, {0xF4, 1, 2}, {0xF4, 2, 2}}},
        {"a side event with another flag is a key without usage; unknown keys are key 0",
         {{0x20B, 0}, {0x20B, 3}, {0x07, 0}, {0x07, 1}},
         {{0, 1, 2}, {0, 2, 2}, {0, 1, 2}, {0, 2, 2}}},
    };
    Library({{}});
    SelectMacro(0);
    Click("wireless_no_delay_btn");
    for (const Case& c : cases) {
        StartRecording();
        Deliver(c.events);
        EXPECT_EQ(Working(), c.expected) << c.what;
        Click("wireless_macro_record_btn");
        Click("wireless_macro_cancel_btn");
    }
}

TEST_F(MacroRecordingTest, TheFirstEventIsComparedWithTheLastOfTheRecordingBefore) {
    Library({{}});
    SelectMacro(0);
    StartRecording();
    Deliver({{kVkA, 0}, {kVkA, 1}});
    Click("wireless_macro_record_btn");
    Click("wireless_macro_cancel_btn");
    StartRecording();
    Deliver({{kVkA, 1}, {kVkB, 0}});
    EXPECT_EQ(Working().size(), 1u);
    EXPECT_EQ(Working()[0].key, kB);
}

TEST_F(MacroRecordingTest, DelayModesGiveMeasuredDefaultOrMinimalDelays) {
    struct Case {
        const char* modeButton;
        std::vector<std::uint16_t> delays;
    };
    // Events 30 ms after the start, then 250 ms, then 70000 ms later.
    const std::vector<Case> cases{
        {"wireless_record_delay_btn", {30, 250, 65535}},
        {"wireless_default_delay_btn", {40, 40, 40}},
        {"wireless_no_delay_btn", {2, 2, 2}},
    };
    Library({{}});
    SelectMacro(0);
    auto* defaultDelay = ControlAs<ui::CEditUI>("wireless_default_delay_edit");
    for (const Case& c : cases) {
        Click(c.modeButton);
        defaultDelay->SetText("40");
        StartRecording();
        defaultDelay->SetText("999"); // read once, when the recording starts
        Deliver({{kVkA, 0, 30}, {kVkA, 1, 250}, {kVkB, 0, 70000}});
        const std::vector<Action> working = Working();
        ASSERT_EQ(working.size(), 3u) << c.modeButton;
        // Each delay is the time to the next event; the last keeps its own until then.
        EXPECT_EQ(working[0].delay, c.delays[1]) << c.modeButton;
        EXPECT_EQ(working[1].delay, c.delays[2]) << c.modeButton;
        EXPECT_EQ(working[2].delay, c.delays[2]) << c.modeButton;
        Click("wireless_macro_record_btn");
        Click("wireless_macro_cancel_btn");
    }
}

TEST_F(MacroRecordingTest, TheFirstMeasuredDelayCountsFromTheStartOfTheRecording) {
    Library({{{kB, 1, 9}}});
    SelectMacro(0);
    SelectAction(0);
    Click("wireless_record_delay_btn");
    tick = 5000000;
    StartRecording();
    Deliver({{kVkA, 0, 120}});
    EXPECT_EQ(Working(), (std::vector<Action>{{kB, 1, 120}, {kA, 1, 120}}));
}

TEST_F(MacroRecordingTest, RecordingWithASelectionInsertsAfterIt) {
    Library({{{kB, 1, 11}, {kB, 2, 22}, {kB, 1, 33}, {kB, 2, 0}}});
    SelectMacro(0);
    SelectAction(1);
    Click("wireless_no_delay_btn");
    StartRecording();
    Deliver({{kVkA, 0}, {kVkA, 1}});
    EXPECT_EQ(Working(), (std::vector<Action>{{kB, 1, 11},
                                              {kB, 2, 2},
                                              {kA, 1, 2},
                                              {kA, 2, 2},
                                              {kB, 1, 33}, // keeps its own delay
                                              {kB, 2, 0}}));
    EXPECT_EQ(page->iActionIndex(), 3); // the row just recorded
}

// Each recorded event adds its own row and leaves the others as they are: rebuilding every
// row per event held the window up and grew the heap while recording.
TEST_F(MacroRecordingTest, ARecordedEventAddsItsRowAndKeepsTheOthers) {
    struct Case {
        const char* what;
        int selected;
        std::vector<Row> rows;
        std::vector<bool> kept;
    };
    const std::vector<Case> cases{
        {"appended after the last row",
         1,
         {{"key_B", "key_down_action", "11"},
          {"key_B", "key_up_action", "2"},
          {"key_A", "key_down_action", "2"},
          {"key_A", "key_up_action", "0"}},
         {true, true, false, false}},
        {"inserted after the selected row",
         0,
         {{"key_B", "key_down_action", "2"},
          {"key_A", "key_down_action", "2"},
          {"key_A", "key_up_action", "2"},
          {"key_B", "key_up_action", "0"}},
         {true, false, false, true}},
    };
    Library({{{kB, 1, 11}, {kB, 2, 22}}});
    SelectMacro(0);
    Click("wireless_no_delay_btn");
    auto* list = ControlAs<ui::CListUI>("wireless_macro_action_list");
    for (const Case& c : cases) {
        for (int i = 0; i < list->GetCount(); ++i) {
            list->GetItemAt(i)->GetWidget()->setProperty("before", true);
        }
        SelectAction(c.selected);
        StartRecording();
        Deliver({{kVkA, 0}, {kVkA, 1}});
        EXPECT_EQ(Rows(), c.rows) << c.what;
        ASSERT_EQ(list->GetCount(), static_cast<int>(c.kept.size())) << c.what;
        for (int i = 0; i < list->GetCount(); ++i) {
            EXPECT_EQ(list->GetItemAt(i)->GetWidget()->property("before").toBool(), c.kept[i])
                << c.what << ", row " << i;
        }
        EXPECT_EQ(list->GetCurSel(), c.selected + 2) << c.what;
        Click("wireless_macro_record_btn");
        Click("wireless_macro_cancel_btn");
    }
}

TEST_F(MacroRecordingTest, RecordingWithNoSelectionReplacesTheActionsUntilCancel) {
    const std::vector<Action> old{{kB, 1, 11}, {kB, 2, 0}};
    Library({old});
    SelectMacro(0);
    Click("wireless_macro_clear_action_btn");
    ASSERT_EQ(page->iActionIndex(), -1);
    StartRecording();
    Deliver({{kVkA, 0}});
    EXPECT_EQ(Working(), (std::vector<Action>{{kA, 1, 10}}));
    Click("wireless_macro_record_btn");
    Click("wireless_macro_cancel_btn");
    EXPECT_EQ(Working(), old);
    EXPECT_EQ(Stored(0), old);
}

TEST_F(MacroRecordingTest, RecordingWithoutAMacroAddsOne) {
    StartRecording();
    EXPECT_EQ(library.Count(), 1);
    EXPECT_EQ(page->pCurMacro(), library.MacroAt(0));
    Deliver({{kVkA, 0}, {kVkA, 1}});
    Click("wireless_macro_record_btn");
    Click("wireless_macro_save_btn");
    EXPECT_EQ(Stored(0), (std::vector<Action>{{kA, 1, 10}, {kA, 2, 10}}));
}

TEST_F(MacroRecordingTest, AFullMacroStopsTheRecordingAndLaterEventsChangeNothing) {
    Library({std::vector<Action>(40, {kB, 1, 1})});
    SelectMacro(0);
    StartRecording();
    hook.TakeCalls();
    for (int i = 0; i < 5; ++i) {
        Deliver({{kVkA, 0}, {kVkA, 1}});
    }
    EXPECT_EQ(page->iActionCount(), 46);
    EXPECT_FALSE(page->bRecording());
    EXPECT_EQ(RecordBoxText(), "start_recording_text");
    EXPECT_FALSE(ControlAs<ui::CCheckBoxUI>("wireless_macro_record_btn")->GetCheck());
    EXPECT_EQ(hook.TakeCalls(), "removehook;removemousehook;enablemousehook(0);enablehook(0);"
                                "mousewheelenable(0);");
    const std::vector<Action> full = Working();
    Deliver({{kVkB, 0}, {kVkB, 1}});
    EXPECT_EQ(Working(), full);
}

// Save ends the recording first: what came after it would land in a copy that looks
// saved and is dropped. Cancel leaves it running on the reloaded copy.
TEST_F(MacroRecordingTest, SaveStopsTheRecordingAndCancelLeavesItRunning) {
    Library({{}});
    SelectMacro(0);
    StartRecording();
    Deliver({{kVkA, 0}});
    hook.TakeCalls();
    Click("wireless_macro_save_btn");
    EXPECT_FALSE(page->bRecording());
    EXPECT_EQ(hook.TakeCalls(), "removehook;removemousehook;enablemousehook(0);enablehook(0);"
                                "mousewheelenable(0);");
    EXPECT_FALSE(Modified());
    Deliver({{kVkA, 1}}); // still queued when it stopped
    EXPECT_EQ(Working().size(), 1u);
    EXPECT_EQ(Stored(0).size(), 1u);

    StartRecording();
    Click("wireless_macro_cancel_btn");
    EXPECT_TRUE(page->bRecording());
    Deliver({{kVkB, 0}});
    EXPECT_EQ(Working().size(), 2u);
}

// A hidden window never records: the page going out of sight (the controller tells it
// when) ends the recording.
TEST_F(MacroRecordingTest, HidingThePageStopsTheRecording) {
    Library({{}});
    SelectMacro(0);
    for (int round = 0; round < 2; ++round) {
        StartRecording();
        hook.TakeCalls();
        page->OnPageHiding();
        EXPECT_FALSE(page->bRecording());
        EXPECT_EQ(hook.TakeCalls(), "removehook;removemousehook;enablemousehook(0);enablehook(0);"
                                    "mousewheelenable(0);");
        const std::size_t before = Working().size();
        Deliver({{kVkA, 0}});
        EXPECT_EQ(Working().size(), before);
    }
}

// While recording, keys reach the recording only: a Space on the focused record box does
// not stop it, a Tab moves no focus, nothing is typed anywhere. Afterwards keys work again.
TEST_F(MacroRecordingTest, KeysTypedWhileRecordingNeverActOnTheWindow) {
    Library({{}});
    SelectMacro(0);
    host->ShowWindow(true);
    StartRecording();
    QWidget* box = Control("wireless_macro_record_btn")->GetWidget();
    auto* delay = qobject_cast<QLineEdit*>(Control("wireless_default_delay_edit")->GetWidget());
    ASSERT_NE(delay, nullptr);
    const QString delayBefore = delay->text();
    QTest::keyClick(box, Qt::Key_Space);
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClicks(delay, "99");
    EXPECT_TRUE(page->bRecording());
    EXPECT_EQ(delay->text(), delayBefore);
    Click("wireless_macro_record_btn");
    ASSERT_FALSE(page->bRecording());
    QTest::keyClicks(delay, "7");
    EXPECT_EQ(delay->text(), delayBefore + "7") << "keys are the window's again";
}

TEST_F(MacroRecordingTest, TheRecordBoxSaysHowManyActionsAreUsed) {
    Library({{}});
    SelectMacro(0);
    ui::CControlUI* count = Control("wireless_macro_record_count_label");
    ASSERT_NE(count, nullptr);
    host->ShowWindow(true);
    EXPECT_FALSE(count->IsVisible());
    StartRecording();
    EXPECT_TRUE(count->IsVisible());
    EXPECT_EQ(count->GetText(), "0/46");
    Deliver({{kVkA, 0}, {kVkA, 1}});
    EXPECT_EQ(count->GetText(), "2/46");
    EXPECT_EQ(count->GetToolTip(), "2 of 46 actions used");
    Click("wireless_macro_record_btn");
    EXPECT_FALSE(count->IsVisible());
}

TEST_F(MacroRecordingTest, AfterCancelAnInsertingRecordingGoesOnAtTheEndOfTheShorterCopy) {
    Library({{{kB, 1, 11}, {kB, 2, 0}}});
    SelectMacro(0);
    Click("wireless_no_delay_btn");
    StartRecording(); // inserts after the last action
    Deliver({{kVkA, 0}, {kVkA, 1}, {kVkA, 0}});
    Click("wireless_macro_cancel_btn");
    Deliver({{kVkA, 1}, {kVkB, 0}});
    EXPECT_EQ(Working(), (std::vector<Action>{{kB, 1, 11}, {kB, 2, 2}, {kA, 2, 2}, {kB, 1, 2}}));
    EXPECT_EQ(page->iActionIndex(), 3);
}

TEST_F(MacroRecordingTest, EventsFromTheHookReachThePageThroughTheWindow) {
    Library({{}});
    SelectMacro(0);
    StartRecording();
    hook.Post(kVkA, 0);
    hook.Post(kVkA, 1);
    ASSERT_TRUE(WaitUntil([&] { return Working().size() == 2; }));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"key_A", "key_down_action", "10"},
                                        {"key_A", "key_up_action", "0"}}));
}

} // namespace
} // namespace mirab::pages::test

namespace mirab::pages::test {
namespace {

// Where the hook cannot see the desktop: the keys and buttons the window itself gets.
class WindowRecordingTest : public MacroRecordingTest {
protected:
    QWindow* Window() const { return host->GetWidget()->windowHandle(); }
    void Key(QEvent::Type type, int key, bool repeat = false) const {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(Window(), &event);
    }
    // A press and a release of button in the middle of a control.
    void ClickOn(const char* name, Qt::MouseButton button) const {
        QWidget* widget = Control(name)->GetWidget();
        const QPointF at = widget->mapTo(widget->window(), widget->rect().center());
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, widget->mapToGlobal(widget->rect().center()), button,
                              type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(Window(), &event);
        }
    }
    std::string ScopeText() const {
        return Control("wireless_record_scope_label")->GetText().toStdString();
    }
};

TEST_F(WindowRecordingTest, KeysAndButtonsOfTheWindowAreRecordedWhereTheHookSeesNothing) {
    HookApi noLibrary; // installhook answers that it took nothing
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"a Wayland session", [] { qputenv("WAYLAND_DISPLAY", "wayland-1"); }},
        {"no hook library",
         [&] {
             page->SetLinks({&settings, &library, host->GetHWND(), &noLibrary, &host->flags});
         }},
    };
    Library({{}});
    SelectMacro(0);
    Click("wireless_no_delay_btn");
    for (const auto& [what, blindHook] : cases) {
        blindHook();
        hook.TakeCalls();
        StartRecording();
        EXPECT_EQ(hook.TakeCalls(), "") << what;
        EXPECT_EQ(ScopeText(), "recording_window_text") << what;
        Key(QEvent::KeyPress, Qt::Key_A);
        Key(QEvent::KeyRelease, Qt::Key_A, true); // auto-repeat comes in pairs
        Key(QEvent::KeyPress, Qt::Key_A, true);
        Key(QEvent::KeyRelease, Qt::Key_A);
        Key(QEvent::KeyPress, Qt::Key_Space); // goes to the recording, not the record box
        Key(QEvent::KeyRelease, Qt::Key_Space);
        ClickOn("delay_mode_caption", Qt::RightButton);
        ClickOn("delay_mode_caption", Qt::ForwardButton);
        ASSERT_TRUE(page->bRecording()) << what;
        ClickOn("wireless_macro_record_btn", Qt::LeftButton); // stops, and is not recorded
        EXPECT_FALSE(page->bRecording()) << what;
        EXPECT_EQ(Working(), (std::vector<Action>{{kA, 1, 2},
                                                  {kA, 2, 2},
                                                  {0x2C, 1, 2},
                                                  {0x2C, 2, 2},
                                                  {0xF2, 1, 2},
                                                  {0xF2, 2, 2},
                                                  {0xF5, 1, 2},
                                                  {0xF5, 2, 2}}))
            << what;
        EXPECT_EQ(ScopeText(), "") << what;
        // Nothing is recorded once it stopped.
        Key(QEvent::KeyPress, Qt::Key_B);
        EXPECT_EQ(Working().size(), 8u) << what;
        Click("wireless_macro_cancel_btn");
        qunsetenv("WAYLAND_DISPLAY");
    }
}

TEST_F(WindowRecordingTest, TheHookIsUsedWhereItSeesTheDesktopAndTheBoxSaysSo) {
    Library({{}});
    SelectMacro(0);
    StartRecording();
    EXPECT_EQ(ScopeText(), "recording_desktop_text");
    Key(QEvent::KeyPress, Qt::Key_A); // the hook reports it; the window's copy does not count
    EXPECT_TRUE(Working().empty());
}

} // namespace
} // namespace mirab::pages::test
