// The button page over the fake hook: selecting, the function groups, key capture,
// macros, the repeat count, Apply and Cancel.
#include "ButtonPageFixture.h"

#include "pages/ControlInput.h"

#include "model/FactoryDefaults.h"
#include "model/Utf16.h"
#include "ui/ComboUI.h"
#include "ui/ResourceManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <cstring>

namespace mirab::pages::test {
namespace {

using Request = std::pair<std::uintptr_t, std::intptr_t>;

bool SameBytes(const ButtonEntry& a, const ButtonEntry& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Shown(ui::CControlUI* control) {
    return control && control->IsVisible();
}

// Button 0 is the only left click of the factory profile; with a second one both may be
// edited.
TEST_F(ButtonPageTest, TheOnlyLeftClickButtonKeepsItsFunction) {
    const QString warning = AnswerWarning([&] { Select(0); });
    EXPECT_TRUE(warning.contains(ui::CResourceManager::Instance().GetText("one_click_text")))
        << warning.toStdString();
    EXPECT_EQ(page->iSelButton(), -1);
    EXPECT_FALSE(Button(0)->IsSelected());
    EXPECT_FALSE(Shown(Control("wireless_button_function_hor")));
    EXPECT_FALSE(Shown(Control("wireless_key1_control")));
    EXPECT_EQ(hook.TakeCalls(), "removehook;");
    EXPECT_TRUE(Button(1)->IsEnabled());

    Store(5, 1, 1); // a second left click
    for (int index : {0, 5}) {
        EXPECT_EQ(AnswerWarning([&] { Select(index); }), QString()) << index;
        EXPECT_EQ(page->iSelButton(), index);
        EXPECT_TRUE(Shown(Control("wireless_button_function_hor")));
        EXPECT_TRUE(Button(index)->IsEnabled());
        EXPECT_FALSE(Button(index == 0 ? 1 : 0)->IsEnabled()) << "no other button while editing";
        Click("wireless_button_cancel_btn");
    }
}

// Each combo shows the stored code's item, or item 0 for a code it does not list; Apply
// then stores the shown item's code.
TEST_F(ButtonPageTest, AStoredCodeShowsItsItemAndAnUnlistedOneItemZero) {
    struct Case {
        std::uint8_t group;
        std::uint8_t code;
        const char* combo;
        int item;
        std::uint8_t applied;
    };
    const Case cases[] = {
        {1, 13, "wireless_mouse_type_combo", 0, 1},
        {1, 22, "wireless_mouse_type_combo", 10, 22},
        {1, 0, "wireless_mouse_type_combo", 13, 0},
        {2, 8, "wireless_dpi_type_combo", 2, 8},
        {2, 1, "wireless_dpi_type_combo", 0, 6},
        {3, 99, "wireless_profile_type_combo", 0, 54},
        {5, 81, "wireless_media_type_combo", 9, 81},
        {5, 72, "wireless_media_type_combo", 0, 64},
        {6, 118, "wireless_system_type_combo", 1, 118},
        {8, 46, "wireless_shortcut_type_combo", 14, 46},
        {8, 31, "wireless_shortcut_type_combo", 0, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "group " << int(c.group) << " code " << int(c.code));
        Store(3, c.group, c.code);
        Select(3);
        EXPECT_EQ(Combo("wireless_button_type_combo")->GetCurSel(), c.group);
        EXPECT_EQ(Combo(c.combo)->GetCurSel(), c.item);
        EXPECT_EQ(page->workEntry().functionCode, c.applied);
        Click("wireless_button_apply_btn");
        EXPECT_EQ(Stored(3).functionCode, c.applied);
        EXPECT_EQ(Stored(3).functionGroup, c.group);
    }
}

// A new group starts with its first item; choosing the group the entry has keeps the
// function; group 0 gives the button's factory function.
TEST_F(ButtonPageTest, ChangingTheGroupRewritesTheFunction) {
    struct Case {
        int button;
        std::vector<int> groups; // chosen in this order
        std::uint8_t group;
        std::uint8_t code;
        QString label; // the button's text after Apply
    };
    const Case cases[] = {
        {3, {1}, 1, 1, "Left click"},       {3, {5}, 5, 69, "Volume +"}, // its own group
        {3, {1, 5}, 5, 64, "Media player"}, {3, {8, 2}, 2, 6, "DPI cycle"},
        {3, {3}, 3, 54, "Profile cycle"},   {3, {6}, 6, 117, "Power off"},
        {6, {0}, 0, 44, "Show desktop"},    {12, {0}, 0, 23, "Factory function"},
        {3, {0, 5}, 5, 64, "Media player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "button " << c.button << " case " << c.label.toStdString());
        Store(c.button, 5, 69); // multimedia, volume up
        Select(c.button);
        for (int g : c.groups) {
            Pick("wireless_button_type_combo", g);
            EXPECT_EQ(dynamic_cast<ui::CTabLayoutUI*>(Control("wireless_button_type_tab_switch"))
                          ->GetCurSel(),
                      g);
        }
        Click("wireless_button_apply_btn");
        EXPECT_EQ(Stored(c.button).functionGroup, c.group);
        EXPECT_EQ(Stored(c.button).functionCode, c.code);
        EXPECT_EQ(qobject_cast<QAbstractButton*>(Button(c.button)->GetWidget())->toolTip(),
                  c.label);
    }
    // Going back to the entry's own group keeps its function.
    Store(3, 5, 69);
    Select(3);
    Pick("wireless_button_type_combo", 2);
    Pick("wireless_button_type_combo", 5);
    EXPECT_EQ(page->workEntry().functionCode, 64) << "the group became 2 on the way";
    Click("wireless_button_cancel_btn");
    EXPECT_EQ(Stored(3).functionCode, 69) << "Cancel stores nothing";
}

// A group the page does not know leaves the panel as it is and Apply stores the entry
// unchanged.
TEST_F(ButtonPageTest, AStoredGroupAboveEightIsKeptAsItIs) {
    Select(3);
    Pick("wireless_button_type_combo", 1);
    Click("wireless_button_cancel_btn");
    Store(4, 12, 77);
    const ButtonEntry before = Stored(4);
    Select(4);
    EXPECT_EQ(Combo("wireless_button_type_combo")->GetCurSel(), 1);
    Click("wireless_button_apply_btn");
    EXPECT_TRUE(SameBytes(Stored(4), before));
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 0}}));
}

TEST_F(ButtonPageTest, ApplyStoresTheCopyAndAsksForTheButtonsCancelDropsIt) {
    Select(8);
    Pick("wireless_button_type_combo", 1);
    Pick("wireless_mouse_type_combo", 8); // double click
    EXPECT_EQ(Stored(8).functionCode, 68) << "nothing is stored before Apply";
    Click("wireless_button_cancel_btn");
    EXPECT_EQ(Stored(8).functionCode, 68);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(page->iSelButton(), -1);
    EXPECT_FALSE(Button(8)->IsSelected());
    EXPECT_FALSE(Shown(Control("wireless_button_function_hor")));
    EXPECT_TRUE(Shown(Control("button_page_hint"))) << "the hint is back in its place";
    EXPECT_FALSE(Shown(Control("wireless_key9_control")));
    EXPECT_TRUE(Button(1)->IsEnabled());

    Select(8);
    EXPECT_FALSE(Shown(Control("button_page_hint")));
    Pick("wireless_button_type_combo", 1);
    Pick("wireless_mouse_type_combo", 8);
    Click("wireless_button_apply_btn");
    EXPECT_EQ(Stored(8).functionCode, 9);
    EXPECT_EQ(Stored(8).functionGroup, 1);
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 0}}));
    EXPECT_EQ(page->iSelButton(), -1);
    EXPECT_EQ(Button(8)->GetToolTip(), QStringLiteral("double_click_text"));
    EXPECT_EQ(qobject_cast<QAbstractButton*>(Button(8)->GetWidget())->toolTip(),
              QStringLiteral("Double click"));
}

// The marker of a button shows while the pointer is over it, and stays while the button
// is edited.
TEST_F(ButtonPageTest, MarkersFollowThePointerAndStayForTheEditedButton) {
    Notify("wireless_button10_btn", "mouseenter");
    EXPECT_TRUE(Shown(Control("wireless_key10_control")));
    Notify("wireless_button10_btn", "mouseleave");
    EXPECT_FALSE(Shown(Control("wireless_key10_control")));
    Select(9);
    Notify("wireless_button10_btn", "mouseleave");
    EXPECT_TRUE(Shown(Control("wireless_key10_control")));
    Click("wireless_button_cancel_btn");
    EXPECT_FALSE(Shown(Control("wireless_key10_control")));
}

// Keys come from the hook as virtual keys and are stored as usages; unknown keys give 0.
TEST_F(ButtonPageTest, TheKeyboardGroupCapturesKeysThroughTheHook) {
    Select(7);
    Pick("wireless_button_type_combo", 4);
    EXPECT_EQ(hook.TakeCalls(), "removehook;installhook;enablehook(1);");
    EXPECT_EQ(flags, (HookCaptureFlags{1, 0, 0, 0}));
    EXPECT_EQ(EditText("wireless_keyboard_type_edit"), QString());
    struct Case {
        std::uintptr_t virtualKey;
        std::uint8_t usage;
        QString shown;
    };
    const Case cases[] = {
        {0x41, 4, "A"}, {0x2C, 70, "Print Screen"}, {0xA3, 228, "Right Ctrl"}, {0x67, 95, "Num 7"},
        {0x7C, 0, ""},  {241, 241, "Left button"},  {0x1FFFFFFFFull, 0, ""},
    };
    for (const Case& c : cases) {
        hook.Post(c.virtualKey, 0);
        mainWindow.DrainPending();
        EXPECT_EQ(page->workEntry().keyUsage, c.usage) << c.virtualKey;
        EXPECT_EQ(EditText("wireless_keyboard_type_edit"), c.shown) << c.virtualKey;
    }
    hook.Post(0x42, 0);
    mainWindow.DrainPending();
    Click("wireless_button_apply_btn");
    EXPECT_EQ(Stored(7).functionCode, 16);
    EXPECT_EQ(Stored(7).functionGroup, 4);
    EXPECT_EQ(Stored(7).keyUsage, 5);
    EXPECT_EQ(hook.TakeCalls(), "removehook;");
    EXPECT_EQ(qobject_cast<QAbstractButton*>(Button(7)->GetWidget())->text(), QStringLiteral("B"));

    // Selecting a keyboard button shows its key and captures again.
    Select(7);
    EXPECT_EQ(EditText("wireless_keyboard_type_edit"), QStringLiteral("B"));
    EXPECT_EQ(flags[kButtonKeyFlag], 1);
    EXPECT_NE(hook.TakeCalls().find("installhook;"), std::string::npos);
    Pick("wireless_button_type_combo", 1);
    EXPECT_EQ(flags, (HookCaptureFlags{0, 0, 0, 0}));
    EXPECT_EQ(hook.TakeCalls(), "removehook;");
}

// The hint says whether a key pressed anywhere counts, or only one typed into the window.
TEST_F(ButtonPageTest, TheKeyHintSaysWhereKeysAreTaken) {
    const auto hint = [&] { return Control("key_hint")->GetText(); };
    Select(7);
    Pick("wireless_button_type_combo", 4);
    EXPECT_EQ(hint(), QStringLiteral("key_capture_hint_text"));
    Pick("wireless_button_type_combo", 1);

    qputenv("WAYLAND_DISPLAY", "wayland-1");
    Pick("wireless_button_type_combo", 4);
    EXPECT_EQ(hint(), QStringLiteral("key_capture_window_hint_text"));
    qunsetenv("WAYLAND_DISPLAY");
    Pick("wireless_button_type_combo", 1);

    page->SetLinks({&settings, &macros, &mainWindow, nullptr, &flags});
    Pick("wireless_button_type_combo", 4);
    EXPECT_EQ(hint(), QStringLiteral("key_capture_window_hint_text"));
}

// Without any hook, a key typed into the page's own window is taken as the key.
TEST_F(ButtonPageTest, KeysTypedIntoTheWindowAreCapturedWithoutAHook) {
    page->SetLinks({&settings, &macros, &mainWindow, nullptr, &flags});
    auto* edit = qobject_cast<QLineEdit*>(Control("wireless_keyboard_type_edit")->GetWidget());
    auto type = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    quint32 nativeCode = 0) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, nativeCode, 0, 0);
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, nativeCode, 0, 0);
        QApplication::sendEvent(edit, &release); // a modifier counts once let go
    };
    Select(7);
    Pick("wireless_button_type_combo", 4);
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::uint8_t usage;
        quint32 nativeCode = 0; // the XKB key code, where the platform gives one
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, 4},
        {Qt::Key_A, Qt::ShiftModifier, 4},
        {Qt::Key_0, Qt::NoModifier, 39},
        {Qt::Key_5, Qt::KeypadModifier, 93},
        {Qt::Key_Enter, Qt::KeypadModifier, 88},
        {Qt::Key_Return, Qt::NoModifier, 40},
        {Qt::Key_F12, Qt::NoModifier, 69},
        {Qt::Key_Slash, Qt::NoModifier, 56},
        {Qt::Key_Slash, Qt::KeypadModifier, 84},
        {Qt::Key_Control, Qt::NoModifier, 224},
        {Qt::Key_Left, Qt::NoModifier, 80},
        {Qt::Key_F13, Qt::NoModifier, 0},
        {Qt::Key_Control, Qt::NoModifier, 228, 105},
        {Qt::Key_Shift, Qt::NoModifier, 229, 62},
        {Qt::Key_Alt, Qt::NoModifier, 226, 64},
        // Characters the tables do not name go by their position: Shift+2 and the key
        // right of L on a German layout.
        {Qt::Key_At, Qt::ShiftModifier, 31, 11},
        {Qt::Key_Odiaeresis, Qt::NoModifier, 51, 47},
        {Qt::Key_Odiaeresis, Qt::NoModifier, 0, 0},
        {Qt::Key_Tab, Qt::NoModifier, 43},
    };
    for (const Case& c : cases) {
        type(c.key, c.modifiers, c.nativeCode);
        EXPECT_EQ(page->workEntry().keyUsage, c.usage) << std::hex << c.key;
    }
    EXPECT_EQ(edit->text(), QStringLiteral("Tab")) << "the edit shows the key, not typed text";
    type(Qt::Key_B);
    Click("wireless_button_apply_btn");
    EXPECT_EQ(Stored(7).keyUsage, 5);

    // Once the edit no longer waits, keys are the window's again.
    Select(7);
    Pick("wireless_button_type_combo", 1);
    type(Qt::Key_C);
    EXPECT_EQ(page->workEntry().keyUsage, 5);
}

// A keyboard user picks the keyboard group, presses the key and goes on with Tab and
// Space; neither those keys nor the hook's late copies of the keys typed into the
// window become the button's key.
TEST_F(ButtonPageTest, AKeyboardUserCanTakeAKeyAndLeaveTheKeyBox) {
    QWidget* window = host->GetWidget();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto type = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    };
    auto focused = [] {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    };
    auto echo = [&](std::uintptr_t virtualKey) {
        hook.Post(virtualKey, 0);
        mainWindow.DrainPending();
    };
    Select(7);
    Combo("wireless_button_type_combo")->GetWidget()->setFocus();
    Pick("wireless_button_type_combo", 4);
    EXPECT_EQ(focused(), QStringLiteral("wireless_keyboard_type_edit"));
    echo(0x0D); // the Enter that chose the group, as the hook reports it
    EXPECT_EQ(page->workEntry().keyUsage, 0);

    type(Qt::Key_A);
    echo(0x41);
    EXPECT_EQ(page->workEntry().keyUsage, 4);
    EXPECT_EQ(EditText("wireless_keyboard_type_edit"), QStringLiteral("A"));
    EXPECT_EQ(focused(), QStringLiteral("wireless_button_apply_btn"));
    type(Qt::Key_Tab);
    echo(0x09);
    EXPECT_EQ(focused(), QStringLiteral("wireless_button_cancel_btn"));
    type(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), QStringLiteral("wireless_button_apply_btn"));
    EXPECT_EQ(page->workEntry().keyUsage, 4);

    // Shift+Tab in the key box goes back to the group list.
    type(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), QStringLiteral("wireless_keyboard_type_edit"));
    type(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), QStringLiteral("wireless_button_type_combo"));

    // A key the desktop keeps for itself reaches only the hook, and counts in the key box.
    type(Qt::Key_Tab);
    echo(0x09);
    EXPECT_EQ(focused(), QStringLiteral("wireless_keyboard_type_edit"));
    EXPECT_EQ(page->workEntry().keyUsage, 4) << "Shift+Tab through the box takes nothing";
    QTest::qWait(KeyBox::kHookEcho.count() + 50);
    echo(0x2C);
    EXPECT_EQ(page->workEntry().keyUsage, 70);
    type(Qt::Key_B);
    type(Qt::Key_Space);
    EXPECT_EQ(Stored(7).functionGroup, 4);
    EXPECT_EQ(Stored(7).keyUsage, 5);
    EXPECT_EQ(focused(), QStringLiteral("wireless_button8_btn")) << "the edited button";
}

// The arrow keys pass over the keyboard group without arming the key box (the next arrow
// goes on to the next group); Enter chooses it. Escape cancels the panel, and the focus
// shows a button's marker as hovering does.
TEST_F(ButtonPageTest, TheKeyboardPassesOverTheKeyboardGroupAndEscapeCancels) {
    QWidget* window = host->GetWidget();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const auto type = [](int key) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    };
    const auto focused = [] {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    };
    const ButtonEntry before = Stored(7);
    Select(7);
    Combo("wireless_button_type_combo")->GetWidget()->setFocus();
    for (const int key : {Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) {
        type(key);
    }
    EXPECT_EQ(page->workEntry().functionGroup, 4);
    EXPECT_EQ(flags[kButtonKeyFlag], 0) << "passing over the group arms nothing";
    type(Qt::Key_Down);
    EXPECT_EQ(focused(), QStringLiteral("wireless_button_type_combo"));
    EXPECT_EQ(page->workEntry().functionGroup, 5);
    type(Qt::Key_Up);
    type(Qt::Key_Return);
    EXPECT_EQ(flags[kButtonKeyFlag], 1);
    EXPECT_EQ(focused(), QStringLiteral("wireless_keyboard_type_edit"));
    QTest::qWait(KeyBox::kHookEcho.count() + 50);
    type(Qt::Key_A);
    EXPECT_EQ(focused(), QStringLiteral("wireless_button_apply_btn"));

    type(Qt::Key_Escape);
    EXPECT_FALSE(Shown(Control("wireless_button_function_hor")));
    EXPECT_EQ(Stored(7).functionGroup, before.functionGroup) << "Escape stored nothing";
    EXPECT_EQ(Stored(7).keyUsage, before.keyUsage);
    EXPECT_EQ(focused(), QStringLiteral("wireless_button8_btn"));
    EXPECT_TRUE(Shown(Control("wireless_key8_control")));
    type(Qt::Key_Tab);
    EXPECT_TRUE(Shown(Control("wireless_key9_control")));
    EXPECT_FALSE(Shown(Control("wireless_key8_control")));
}

TEST_F(ButtonPageTest, AMacroIsCopiedIntoTheButtonWithItsRunModeAndCount) {
    AddMacro(u"Burst", 4, 3);
    AddMacro(u"left_click_text", 10, 5); // a name that is also a text id
    page->RefreshMacroCombo();
    ui::CComboUI* combo = Combo("wireless_macro_type_combo");
    ASSERT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetCurSel(), -1);

    // Group 7 starts with the first macro: Apply never stores the function shown before.
    Select(8);
    Pick("wireless_button_type_combo", 7);
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_TRUE(Shown(Control("wireless_loop_times_hor")));
    EXPECT_EQ(EditText("wireless_loop_times_edit"), QStringLiteral("1"));
    EXPECT_TRUE(Control("wireless_button_apply_btn")->IsEnabled());
    Click("wireless_button_apply_btn");
    EXPECT_EQ(Stored(8).functionCode, 17);
    EXPECT_EQ(Stored(8).functionGroup, 7);
    EXPECT_EQ(Stored(8).macroRunMode, 0);
    EXPECT_EQ(Stored(8).macroRepeatCount, 1);
    EXPECT_EQ(Stored(8).macroLibraryIndex, 0);
    EXPECT_EQ(FieldText(Stored(8).macroName), std::u16string_view(u"Burst"));

    Select(8);
    Pick("wireless_button_type_combo", 7);
    Pick("wireless_macro_type_combo", 1);
    Pick("wireless_macro_repeat_mode_combo", 2);
    EXPECT_FALSE(Shown(Control("wireless_loop_times_hor")));
    EXPECT_EQ(combo->GetToolTip(), QStringLiteral("left_click_text"));
    Click("wireless_button_apply_btn");
    const ButtonEntry stored = Stored(8);
    EXPECT_EQ(stored.functionCode, 17);
    EXPECT_EQ(stored.functionGroup, 7);
    EXPECT_EQ(stored.macroLibraryIndex, 1);
    EXPECT_EQ(stored.macroRunMode, 2);
    EXPECT_EQ(stored.macroActionCount, 5);
    EXPECT_EQ(FieldText(stored.macroName), std::u16string_view(u"left_click_text"));
    EXPECT_EQ(
        std::memcmp(stored.macroActions, macros.MacroAt(1)->actions, sizeof stored.macroActions),
        0);
    // The macro's name is shown as it stands, never looked up.
    EXPECT_EQ(qobject_cast<QAbstractButton*>(Button(8)->GetWidget())->text(),
              QStringLiteral("left_click_text"));

    // Selecting the button again shows the macro and its run mode.
    Select(8);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(Combo("wireless_macro_repeat_mode_combo")->GetCurSel(), 2);
    EXPECT_FALSE(Shown(Control("wireless_loop_times_hor")));

    // Refreshing the list while editing clears its selection and leaves the copy alone.
    const ButtonEntry before = page->workEntry();
    page->RefreshMacroCombo();
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_TRUE(SameBytes(page->workEntry(), before));

    // An item without a macro behind it changes nothing, not even the tooltip.
    macros.Remove(1);
    Pick("wireless_macro_type_combo", 1);
    EXPECT_TRUE(SameBytes(page->workEntry(), before));
    EXPECT_EQ(combo->GetToolTip(), QStringLiteral("left_click_text"));
}

// With no macro to choose, the macro group says where to make one and Apply waits.
TEST_F(ButtonPageTest, WithoutMacrosTheMacroGroupCannotBeApplied) {
    page->RefreshMacroCombo();
    Select(8);
    const ButtonEntry before = Stored(8);
    Pick("wireless_button_type_combo", 7);
    auto* box = qobject_cast<QComboBox*>(Combo("wireless_macro_type_combo")->GetWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->placeholderText(),
              QStringLiteral("No macros yet — make one on the Macros page"));
    EXPECT_FALSE(Control("wireless_button_apply_btn")->IsEnabled());
    Click("wireless_button_apply_btn");
    EXPECT_TRUE(SameBytes(Stored(8), before));
    Pick("wireless_button_type_combo", 2);
    EXPECT_TRUE(Control("wireless_button_apply_btn")->IsEnabled()) << "another group applies";
    Pick("wireless_button_type_combo", 7);
    Click("wireless_button_cancel_btn");
    Select(3);
    EXPECT_TRUE(Control("wireless_button_apply_btn")->IsEnabled()) << "the next button";
}

// Texts that fit are shown whole; the factory function without a text of its own (button
// 13's) says so, while the stored code stays.
TEST_F(ButtonPageTest, TextsThatFitAreWholeAndButton13NamesItsFactoryFunction) {
    const auto shown = [&](int index) {
        return qobject_cast<QAbstractButton*>(Button(index)->GetWidget())->text();
    };
    EXPECT_EQ(shown(6), QStringLiteral("Show desktop"));
    EXPECT_EQ(shown(9), QStringLiteral("Previous track"));
    EXPECT_EQ(shown(12), QStringLiteral("Factory function"));
    EXPECT_EQ(Stored(12).functionCode, DefaultButtonFunctions[12]);
    EXPECT_EQ(Stored(12).functionCode, 23);
}

// The button's macro is found by its name: library positions shift when macros go, and
// the index stored with the button may be stale.
TEST_F(ButtonPageTest, TheButtonsMacroIsShownByNameEvenWithAStaleIndex) {
    AddMacro(u"Alpha", 4, 2);
    AddMacro(u"Beta", 20, 4);
    page->RefreshMacroCombo();
    Select(8);
    Pick("wireless_button_type_combo", 7);
    Pick("wireless_macro_type_combo", 1);
    Click("wireless_button_apply_btn");
    settings.Lock()->Current().buttons[8].macroLibraryIndex = 0; // stale
    Select(8);
    EXPECT_EQ(Combo("wireless_macro_type_combo")->GetCurSel(), 1);
    Click("wireless_button_apply_btn");
    EXPECT_EQ(FieldText(Stored(8).macroName), std::u16string_view(u"Beta"));
    EXPECT_EQ(Stored(8).macroActions[0].key, 20);
    EXPECT_EQ(Stored(8).macroLibraryIndex, 1);
}

// The count is always stored within 1..255, whatever is typed, and also when Apply comes
// before the edit lost the focus.
TEST_F(ButtonPageTest, TheRepeatCountIsAlwaysStoredWithinRange) {
    AddMacro(u"Burst", 4, 3);
    page->RefreshMacroCombo();
    struct Case {
        QString typed;
        QString shown;
        std::int32_t stored;
    };
    const Case cases[] = {
        {"0", "1", 1},        {"-5", "1", 1},      {"abc", "1", 1},
        {"300", "255", 255},  {"007", "007", 7},   {"", "1", 1},
        {"12x", "1", 1},      {"255", "255", 255}, {"99999999999999999999", "255", 255},
        {" 42 ", " 42 ", 42},
    };
    for (bool focusLost : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.toStdString() + (focusLost ? " focus lost" : " Apply at once"));
            Select(8);
            Pick("wireless_button_type_combo", 7);
            Pick("wireless_macro_type_combo", 0);
            if (focusLost) {
                EnterRepeatCount(c.typed);
                EXPECT_EQ(EditText("wireless_loop_times_edit"), c.shown);
            } else {
                dynamic_cast<ui::CEditUI*>(Control("wireless_loop_times_edit"))->SetText(c.typed);
            }
            Click("wireless_button_apply_btn");
            EXPECT_EQ(Stored(8).macroRepeatCount, c.stored);
            Store(8, 0, 68); // back to a plain button for the next case
        }
    }
    // A stored count outside the range is shown and stored within it.
    Select(8);
    Pick("wireless_button_type_combo", 7);
    Pick("wireless_macro_type_combo", 0);
    Click("wireless_button_apply_btn");
    settings.Lock()->Current().buttons[8].macroRepeatCount = 0;
    Select(8);
    EXPECT_EQ(EditText("wireless_loop_times_edit"), QStringLiteral("1"));
    Click("wireless_button_apply_btn");
    EXPECT_EQ(Stored(8).macroRepeatCount, 1);
}

// Long texts are cut on the control with an ellipsis; the tooltip keeps them whole.
TEST_F(ButtonPageTest, ALongTextIsElidedWithTheWholeTextAsTooltip) {
    AddMacro(u"An unusually long name", 4, 1);
    page->RefreshMacroCombo();
    Select(8);
    Pick("wireless_button_type_combo", 7);
    Pick("wireless_macro_type_combo", 0);
    Click("wireless_button_apply_btn");
    auto* widget = qobject_cast<QAbstractButton*>(Button(8)->GetWidget());
    EXPECT_TRUE(widget->text().endsWith(QChar(0x2026))) << widget->text().toStdString();
    EXPECT_EQ(widget->toolTip(), QStringLiteral("An unusually long name"));
    EXPECT_EQ(qobject_cast<QAbstractButton*>(Button(0)->GetWidget())->text(),
              QStringLiteral("Left click"));
}

// A hidden page takes no notifications.
TEST_F(ButtonPageTest, AHiddenPageIgnoresNotifications) {
    page->GetWidget()->hide();
    host->GetPaintManager().SendNotify(Button(3), QStringLiteral("selectchanged"));
    EXPECT_EQ(page->iSelButton(), -1);
    page->GetWidget()->show();
    host->GetPaintManager().SendNotify(Button(3), QStringLiteral("selectchanged"));
    EXPECT_EQ(page->iSelButton(), 3);
}

// Without its skin the page is empty and every operation is skipped.
TEST(ButtonPageWithoutSkin, StaysEmptyAndCrashesNothing) {
    const QString previous = ui::CResourceManager::Instance().GetResourcePath();
    ui::CResourceManager::Instance().SetResourcePath(QStringLiteral("/nonexistent"));
    HostWnd host;
    host.Create(nullptr, QString(), 0, 0);
    ui::CResourceManager::Instance().SetResourcePath(previous);
    ASSERT_NE(host.page, nullptr);
    EXPECT_EQ(host.page->GetCount(), 0);
    device::SharedSettings settings;
    host.page->SetLinks({&settings, nullptr, nullptr, nullptr, nullptr});
    host.page->RefreshButton(0);
    host.page->RefreshMacroCombo();
    host.page->OnButtonKeyCaptured(0x41);
    host.page->CancelSelection();
    EXPECT_EQ(host.page->iSelButton(), -1);
    host.DestroyWindow();
    QCoreApplication::processEvents();
}

} // namespace
} // namespace mirab::pages::test
