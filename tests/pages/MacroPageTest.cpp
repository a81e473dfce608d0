#include "MacroPageFixture.h"

#include "pages/ControlInput.h"

#include "model/ButtonMacroSync.h"
#include "model/FactoryDefaults.h"
#include "model/Utf16.h"
#include "ui/ButtonsUI.h"
#include "ui/ComboUI.h"
#include "ui/EditUI.h"
#include "ui/LanguageChoice.h"
#include "ui/ListUI.h"
#include "ui/UserLanguage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace mirab::pages::test {
namespace {

constexpr std::uint8_t kA = 0x04; // HID usages
constexpr std::uint8_t kB = 0x05;
constexpr std::uint8_t kLeft = kMacroMouseLeft;

const std::vector<Action> kThree{{kA, 1, 100}, {kA, 2, 200}, {kB, 1, 300}};

std::string KeyImage(ui::CListUI* list, int row) {
    auto* container = dynamic_cast<ui::CContainerUI*>(list->GetItemAt(row));
    return container->FindSubControl(QStringLiteral("key"))->GetBkImage().toStdString();
}

TEST_F(MacroPageTest, AnswersToItsElementNameAndFindsEveryControl) {
    EXPECT_EQ(page->GetClass(), QStringLiteral("WirelessMacro"));
    EXPECT_EQ(page->GetInterface(QStringLiteral("WirelessMacro")), page);
    EXPECT_EQ(page->GetInterface(QStringLiteral("wirelessmacro")), nullptr);
    EXPECT_EQ(Control("wireless_macro_tab"), page);
    for (const char* name : {"wireless_macro_list",
                             "wireless_macro_name_edit",
                             "wireless_macro_add_btn",
                             "wireless_macro_delete_btn",
                             "wireless_macro_insert_mouse_btn",
                             "wireless_macro_record_btn",
                             "wireless_macro_action_list",
                             "wireless_record_delay_btn",
                             "wireless_default_delay_btn",
                             "wireless_no_delay_btn",
                             "wireless_default_delay_edit",
                             "wireless_macro_up_btn",
                             "wireless_macro_down_btn",
                             "wireless_macro_delete_action_btn",
                             "wireless_macro_clear_action_btn",
                             "wireless_macro_action_edit_check",
                             "wireless_macro_action_edit",
                             "wireless_macro_delay_edit",
                             "wireless_macro_action_edit_tab",
                             "wireless_macro_mouse_action_combo",
                             "wireless_macro_mouseaction_delay_edit",
                             "wireless_macro_import_btn",
                             "wireless_macro_export_btn",
                             "wireless_macro_name_tab",
                             "wireless_macro_mouse_event_tab",
                             "wireless_macro_key1_btn",
                             "wireless_macro_key2_btn",
                             "wireless_macro_key3_btn",
                             "wireless_macro_key4_btn",
                             "wireless_macro_key5_btn",
                             "wireless_macro_savedata_tab",
                             "wireless_macro_exportorimport_tab",
                             "wireless_macro_save_btn",
                             "wireless_macro_cancel_btn"}) {
        EXPECT_NE(Control(name), nullptr) << name;
    }
    EXPECT_FALSE(Modified());
    EXPECT_EQ(ControlAs<ui::CComboUI>("wireless_macro_mouse_action_combo")->GetCount(), 5);
}

TEST_F(MacroPageTest, AddAppendsNumberedEmptyMacrosAndShowsThem) {
    Click("wireless_macro_add_btn");
    Click("wireless_macro_add_btn");
    EXPECT_EQ(MacroNames(), (std::vector<std::string>{"Macro 1", "Macro 2"}));
    EXPECT_EQ(std::filesystem::file_size(dir.MacroFile()), 2 * sizeof(MacroRecord));
    EXPECT_EQ(page->iMacroIndex(), 1);
    EXPECT_EQ(page->pCurMacro(), library.MacroAt(1));
    EXPECT_EQ(ControlAs<ui::CListUI>("wireless_macro_list")->GetCurSel(), 1);
    EXPECT_EQ(ControlAs<ui::CEditUI>("wireless_macro_name_edit")->GetText(), "Macro 2");
    EXPECT_EQ(host->buttonPage->comboRefreshed, 2);
}

// The default name comes from the language in use and is kept as the mouse will show
// it: in the ANSI code page of the locale, '?' for what the page cannot hold.
TEST_F(MacroPageTest, TheDefaultNameIsInTheLanguageAsTheMouseWillShowIt) {
    struct Case {
        const char* language;
        const char* locale;
    };
    for (const Case c : {Case{"de", "de_DE.UTF-8"}, Case{"ru", "ru_RU.UTF-8"}, Case{"ru", "C"}}) {
        qputenv("LC_ALL", c.locale);
        ui::UseLanguage(QString::fromLatin1(c.language));
        Click("wireless_macro_add_btn");
    }
    qunsetenv("LC_ALL");
    ui::UseLanguage(ui::kEnglish);
    EXPECT_EQ(MacroNames(), (std::vector<std::string>{
                                "Makro 1", "\u041C\u0430\u043A\u0440\u043E\u0441 2", "?????? 3"}));
}

TEST_F(MacroPageTest, AnEmptyMacroSelectsNothingAndItsEditsDoNothing) {
    Library({{}, kThree});
    SelectMacro(1);
    EXPECT_EQ(page->iActionIndex(), 2);
    SelectMacro(0);
    EXPECT_EQ(page->iActionIndex(), -1);
    for (const char* button : {"wireless_macro_delete_action_btn", "wireless_macro_up_btn",
                               "wireless_macro_down_btn", "wireless_macro_action_edit_check"}) {
        Click(button);
        EXPECT_FALSE(Modified()) << button;
    }
    EXPECT_FALSE(ControlAs<ui::CCheckBoxUI>("wireless_macro_action_edit_check")->GetCheck());
    EXPECT_TRUE(Rows().empty());
}

TEST_F(MacroPageTest, RowsShowKeysDirectionsAndDelaysWithTheLastAtZero) {
    Library({{{kA, 1, 100}, {kLeft, 2, 200}, {0, 1, 300}}});
    SelectMacro(0);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"key_A", "key_down_action", "100"},
                                        {"L_Button", "key_up_action", "200"},
                                        {"", "key_down_action", "0"}}));
    auto* list = ControlAs<ui::CListUI>("wireless_macro_action_list");
    EXPECT_EQ(KeyImage(list, 0), "res='skins/keyboard_key_action.png' dest='5,6,35,24'");
    EXPECT_EQ(KeyImage(list, 1), "res='skins/mouse.png' dest='2,2,28,28'");
    EXPECT_EQ(list->GetCurSel(), 2);
    // Its editor shows delay 0 and takes no edit, but the keyboard still reaches the field
    // and it says why; the stored delay stays.
    Click("wireless_macro_action_edit_check");
    EXPECT_EQ(ControlAs<ui::CTabLayoutUI>("wireless_macro_action_edit_tab")->GetCurSel(), 1);
    auto* delay = ControlAs<ui::CEditUI>("wireless_macro_delay_edit");
    EXPECT_EQ(delay->GetText(), "0");
    const auto* field = static_cast<const QLineEdit*>(delay->GetWidget());
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_TRUE(field->isEnabled());
    EXPECT_FALSE(field->accessibleDescription().isEmpty());
    EXPECT_EQ(Working()[2].delay, 300);
}

TEST_F(MacroPageTest, MovesSwapWholeActionsAndStopAtTheEnds) {
    Library({kThree});
    SelectMacro(0);
    SelectAction(2);
    Click("wireless_macro_down_btn"); // the last cannot go down
    SelectAction(0);
    Click("wireless_macro_up_btn"); // the first cannot go up
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Working(), kThree);

    Click("wireless_macro_down_btn");
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Working(), (std::vector<Action>{{kA, 2, 200}, {kA, 1, 100}, {kB, 1, 300}}));
    EXPECT_EQ(page->iActionIndex(), 1);
    Click("wireless_macro_down_btn");
    EXPECT_EQ(Working(), (std::vector<Action>{{kA, 2, 200}, {kB, 1, 300}, {kA, 1, 100}}));
    EXPECT_EQ(Rows()[1].delay, "300");
    EXPECT_EQ(Rows()[2].delay, "0");
    EXPECT_EQ(Stored(0), kThree); // only Save changes the record
}

TEST_F(MacroPageTest, AMovedMouseRowShowsTheMovedIconUntilTheNextRebuild) {
    Library({{{kLeft, 1, 10}, {kA, 1, 20}}});
    SelectMacro(0);
    SelectAction(0);
    Click("wireless_macro_down_btn");
    auto* list = ControlAs<ui::CListUI>("wireless_macro_action_list");
    EXPECT_EQ(KeyImage(list, 1), "res='skins/mouse.png' dest='10,4,32,36'");
    Click("wireless_macro_save_btn");
    Click("wireless_macro_clear_action_btn");
    Click("wireless_macro_cancel_btn"); // reloads and rebuilds
    EXPECT_EQ(KeyImage(list, 1), "res='skins/mouse.png' dest='2,2,28,28'");
}

TEST_F(MacroPageTest, DelayEditsClampAndOnlyTheMouseEditShowsTheCorrection) {
    struct Case {
        const char* typed;
        std::uint16_t stored;
    };
    const Case cases[] = {{"0", 5}, {"-3", 5}, {"x", 5}, {"70000", 65535}, {"250", 250}};
    Library({{{kA, 1, 100}, {kLeft, 1, 100}, {kA, 2, 100}}});
    SelectMacro(0);
    Click("wireless_macro_action_edit_check");
    for (const Case& c : cases) {
        SelectAction(0); // a key action: page 1
        EditAndLeave("wireless_macro_delay_edit", c.typed);
        EXPECT_EQ(Working()[0].delay, c.stored) << c.typed;
        EXPECT_EQ(Rows()[0].delay, std::to_string(c.stored)) << c.typed;
        EXPECT_EQ(ControlAs<ui::CEditUI>("wireless_macro_delay_edit")->GetText(), c.typed);

        SelectAction(1); // a mouse action: page 2
        EXPECT_EQ(ControlAs<ui::CTabLayoutUI>("wireless_macro_action_edit_tab")->GetCurSel(), 2);
        EditAndLeave("wireless_macro_mouseaction_delay_edit", c.typed);
        EXPECT_EQ(Working()[1].delay, c.stored) << c.typed;
        EXPECT_EQ(ControlAs<ui::CEditUI>("wireless_macro_mouseaction_delay_edit")->GetText(),
                  QString::number(c.stored));
    }
    EXPECT_EQ(Working()[2].delay, 100); // the last action takes no delay edit
}

TEST_F(MacroPageTest, MouseComboItemsSetTheButtonOfTheSelectedAction) {
    struct Case {
        int item;
        std::uint8_t key;
        const char* name;
    };
    const Case cases[] = {{0, 0xF1, "L_Button"},
                          {1, 0xF2, "R_Button"},
                          {2, 0xF3, "M_Button"},
                          {3, 0xF5, "Forward_Button"},
                          {4, 0xF4, "Backward_Button"}};
    Library({{{0xF3, 1, 10}, {0xF3, 2, 0}}});
    SelectMacro(0);
    SelectAction(0);
    Click("wireless_macro_action_edit_check");
    auto* combo = ControlAs<ui::CComboUI>("wireless_macro_mouse_action_combo");
    EXPECT_EQ(combo->GetCurSel(), 2);
    for (const Case& c : cases) {
        combo->SelectItem(-1, false, false);
        combo->SelectItem(c.item);
        EXPECT_EQ(Working()[0].key, c.key) << c.item;
        EXPECT_EQ(Rows()[0].key, c.name) << c.item;
    }
    // The editor shows the item of the action's button.
    SelectAction(1);
    EXPECT_EQ(combo->GetCurSel(), 2);
    SelectAction(0);
    EXPECT_EQ(combo->GetCurSel(), 4);
}

TEST_F(MacroPageTest, MousePairsGoAfterTheSelectionOrAtTheStart) {
    struct Case {
        int selected; // -1: none
        const char* modeButton;
        std::vector<Action> expected;
    };
    const std::vector<Action> two{{kA, 1, 100}, {kA, 2, 200}};
    const std::vector<Case> cases{
        {-1, "wireless_default_delay_btn", {{0xF1, 1, 40}, {0xF1, 2, 40}}},
        {0, "wireless_no_delay_btn", {{kA, 1, 100}, {0xF1, 1, 2}, {0xF1, 2, 2}, {kA, 2, 200}}},
        {1, "wireless_record_delay_btn", {{kA, 1, 100}, {kA, 2, 200}, {0xF1, 1, 2}, {0xF1, 2, 2}}},
    };
    Library({{}, two, two});
    ControlAs<ui::CEditUI>("wireless_default_delay_edit")->SetText("40");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SelectMacro(static_cast<int>(i));
        SelectAction(c.selected);
        Click(c.modeButton);
        Click("wireless_macro_key1_btn");
        EXPECT_EQ(Working(), c.expected) << c.selected;
        EXPECT_TRUE(Modified());
        EXPECT_EQ(page->iActionIndex(), c.selected + 2) << "the release is selected";
        Click("wireless_macro_cancel_btn");
    }
}

TEST_F(MacroPageTest, EachMouseKeyButtonInsertsItsButtonAndAFullMacroTakesNoPair) {
    const std::pair<const char*, std::uint8_t> buttons[] = {{"wireless_macro_key1_btn", 0xF1},
                                                            {"wireless_macro_key2_btn", 0xF2},
                                                            {"wireless_macro_key3_btn", 0xF3},
                                                            {"wireless_macro_key4_btn", 0xF5},
                                                            {"wireless_macro_key5_btn", 0xF4}};
    Library({std::vector<Action>(44, {kA, 1, 1})});
    SelectMacro(0);
    for (const auto& [name, key] : buttons) {
        Click("wireless_macro_cancel_btn");
        SelectAction(43);
        Click(name);
        ASSERT_EQ(page->iActionCount(), 46) << name;
        EXPECT_EQ(Working()[44].key, key) << name;
        EXPECT_EQ(Working()[45].key, key) << name;
        Click(name); // no room for two more
        EXPECT_EQ(page->iActionCount(), 46) << name;
    }
}

TEST_F(MacroPageTest, DeletingAndClearingActions) {
    Library({kThree});
    SelectMacro(0);
    SelectAction(2);
    Click("wireless_macro_delete_action_btn");
    EXPECT_EQ(Working(), (std::vector<Action>{{kA, 1, 100}, {kA, 2, 200}}));
    EXPECT_EQ(page->iActionIndex(), 1);
    EXPECT_EQ(Rows().back().delay, "0"); // the new last row
    SelectAction(0);
    Click("wireless_macro_delete_action_btn");
    EXPECT_EQ(page->iActionIndex(), 0);
    Click("wireless_macro_delete_action_btn");
    EXPECT_EQ(page->iActionIndex(), -1);
    EXPECT_TRUE(Rows().empty());
    Click("wireless_macro_cancel_btn");
    EXPECT_EQ(Working(), kThree);

    Click("wireless_macro_clear_action_btn");
    EXPECT_TRUE(Working().empty());
    EXPECT_TRUE(Modified());
    Click("wireless_macro_save_btn");
    EXPECT_TRUE(Stored(0).empty());
    EXPECT_EQ(std::filesystem::file_size(dir.MacroFile()), sizeof(MacroRecord));
}

TEST_F(MacroPageTest, WhileModifiedAddDeleteImportAndExportOnlyWarn) {
    Library({kThree});
    SelectMacro(0);
    SelectAction(0);
    Click("wireless_macro_down_btn");
    ASSERT_TRUE(Modified());
    // The strips are hidden while modified; their buttons still answer a click.
    for (const char* button : {"wireless_macro_add_btn", "wireless_macro_delete_btn",
                               "wireless_macro_import_btn", "wireless_macro_export_btn"}) {
        Click(button);
    }
    EXPECT_EQ(asked, std::vector<std::string>(4, "save_macro_text"));
    EXPECT_EQ(library.Count(), 1);
    EXPECT_TRUE(chooserCalls.empty());
    page->ShowSaveFirstWarning();
    EXPECT_EQ(asked.size(), 5u);
}

TEST_F(MacroPageTest, SaveStoresTheCopyAndCarriesItToButtonsThatUseIt) {
    Library({kThree, {{kB, 1, 5}, {kB, 2, 0}}});
    ButtonEntry& button = settings.Lock()->profiles[2].buttons[6];
    button.functionCode = kFunctionMacro;
    CopyMacroToButton(*library.MacroAt(0), button);
    SelectMacro(0);
    SelectAction(0);
    Click("wireless_macro_down_btn");
    Click("wireless_macro_save_btn");
    EXPECT_FALSE(Modified());
    const std::vector<Action> moved{{kA, 2, 200}, {kA, 1, 100}, {kB, 1, 300}};
    EXPECT_EQ(Stored(0), moved);
    MacroLibrary reloaded;
    LoadMacroLibrary(reloaded);
    ASSERT_EQ(reloaded.Count(), 2);
    EXPECT_EQ(reloaded.MacroAt(0)->actions[0].direction, 2);
    EXPECT_EQ(settings.Lock()->profiles[2].buttons[6].macroActions[0].direction, 2);
    EXPECT_EQ(host->buttonPage->buttonsRefreshed, kButtonCount);
    ASSERT_TRUE(WaitUntil([&] { return host->applyRequests == 1; }));

    // With no button carrying a macro, a save sends nothing.
    {
        auto block = settings.Lock();
        block->profiles[2].buttons[6] = block->profiles[2].buttons[7];
    }
    SelectMacro(1);
    Click("wireless_macro_clear_action_btn");
    Click("wireless_macro_save_btn");
    QCoreApplication::processEvents();
    EXPECT_EQ(host->applyRequests, 1);
    EXPECT_EQ(host->buttonPage->buttonsRefreshed, kButtonCount);
}

TEST_F(MacroPageTest, CancelBringsTheStoredActionsBack) {
    Library({kThree});
    SelectMacro(0);
    Click("wireless_macro_clear_action_btn");
    Click("wireless_macro_cancel_btn");
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Working(), kThree);
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(ControlAs<ui::CTabLayoutUI>("wireless_macro_action_edit_tab")->GetCurSel(), 0);
}

TEST_F(MacroPageTest, DeleteAsksAndResetsTheButtonsThatCarriedTheMacro) {
    Library({kThree, {}, {}});
    ButtonEntry& button = settings.Lock()->profiles[0].buttons[3];
    button.functionCode = kFunctionMacro;
    CopyMacroToButton(*library.MacroAt(1), button);
    SelectMacro(1);

    answer = 0;
    Click("wireless_macro_delete_btn");
    EXPECT_EQ(asked, std::vector<std::string>{"delete_macro_text"});
    EXPECT_EQ(library.Count(), 3);
    EXPECT_EQ(host->buttonPage->comboRefreshed, 1); // also when not confirmed

    answer = 1;
    Click("wireless_macro_delete_btn");
    EXPECT_EQ(MacroNames(), (std::vector<std::string>{"Macro A", "Macro C"}));
    EXPECT_EQ(page->iMacroIndex(), 1); // the next macro moved into the row
    EXPECT_EQ(page->pCurMacro(), library.MacroAt(1));
    EXPECT_EQ(settings.Lock()->profiles[0].buttons[3].functionCode, DefaultButtonFunctions[3]);
    EXPECT_EQ(host->buttonPage->buttonsRefreshed, kButtonCount);
    ASSERT_TRUE(WaitUntil([&] { return host->applyRequests == 1; }));
    EXPECT_EQ(std::filesystem::file_size(dir.MacroFile()), 2 * sizeof(MacroRecord));

    Click("wireless_macro_delete_btn"); // the last row: the one before is shown
    EXPECT_EQ(page->iMacroIndex(), 0);
    EXPECT_EQ(Working(), kThree);
}

TEST_F(MacroPageTest, DeletingTheOnlyMacroLeavesAnEmptyPage) {
    Library({kThree});
    SelectMacro(0);
    Click("wireless_macro_delete_btn");
    EXPECT_EQ(library.Count(), 0);
    EXPECT_EQ(page->pCurMacro(), nullptr);
    EXPECT_EQ(page->iMacroIndex(), -1);
    EXPECT_EQ(page->iActionIndex(), -1);
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(MacroNames().empty());
    EXPECT_EQ(ControlAs<ui::CEditUI>("wireless_macro_name_edit")->GetText(), "");
    EXPECT_EQ(std::filesystem::file_size(dir.MacroFile()), 0u);
}

// Without a stand-in the page asks through the real message window over its own window.
TEST_F(MacroPageTest, TheRealMessageWindowConfirmsOrKeeps) {
    Library({kThree, kThree});
    page->SetMessageAsker({});
    for (const char* answerButton : {"cancel_btn", "confirm_btn"}) {
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* button = window->isVisible() && window->objectName() == "MsgWnd"
                                   ? window->findChild<QAbstractButton*>(answerButton)
                                   : nullptr;
                if (button) {
                    button->click();
                }
            }
        });
        closer.start(20);
        SelectMacro(0);
        Click("wireless_macro_delete_btn");
    }
    EXPECT_EQ(library.Count(), 1); // kept once, deleted once
}

TEST_F(MacroPageTest, DeleteWithNoRowSelectedRemovesNothing) {
    Library({kThree});
    Click("wireless_macro_delete_btn");
    EXPECT_EQ(asked, std::vector<std::string>{"delete_macro_text"});
    EXPECT_EQ(library.Count(), 1);
    EXPECT_EQ(MacroNames().size(), 1u);
}

TEST_F(MacroPageTest, RenameCarriesTheNameToButtonsAndRefusesTakenNames) {
    Library({kThree, {}});
    ButtonEntry& button = settings.Lock()->profiles[4].buttons[0];
    button.functionCode = kFunctionMacro;
    CopyMacroToButton(*library.MacroAt(0), button);
    SelectMacro(0);
    auto* edit = ControlAs<ui::CEditUI>("wireless_macro_name_edit");

    struct Case {
        const char* typed;
        const char* name; // afterwards, in the record, the row and the edit
    };
    const Case cases[] = {
        {"macro b", "Macro A"}, // another macro's name, in other letters
        {"", "Macro A"},        // no name
        {"Jump", "Jump"},       // a free name
        {"JUMP", "JUMP"},       // only the letters' case
        {"Jump and duck and run!!!", "Jump and duck and run!!"}, // the edit takes 23
    };
    for (const Case& c : cases) {
        EditAndLeave("wireless_macro_name_edit", QString::fromUtf8(c.typed));
        EXPECT_EQ(FieldText(library.MacroAt(0)->name), FromUtf8(c.name)) << c.typed;
        EXPECT_EQ(MacroNames()[0], c.name) << c.typed;
        EXPECT_EQ(edit->GetText().toStdString(), c.name) << c.typed;
    }
    ButtonEntry& carried = settings.Lock()->profiles[4].buttons[0];
    EXPECT_EQ(carried.functionCode, kFunctionMacro);
    EXPECT_EQ(FieldText(carried.macroName), u"Jump and duck and run!!");
    MacroLibrary reloaded;
    LoadMacroLibrary(reloaded);
    EXPECT_EQ(FieldText(reloaded.MacroAt(0)->name), u"Jump and duck and run!!");
    EXPECT_GE(host->buttonPage->comboRefreshed, 3);
}

// Enter commits a name or a delay as leaving the field does; the focus stays.
TEST_F(MacroPageTest, EnterCommitsTheNameAndADelay) {
    Library({{{kA, 1, 10}, {kA, 2, 0}}});
    SelectMacro(0);
    auto* name = qobject_cast<QLineEdit*>(Control("wireless_macro_name_edit")->GetWidget());
    name->setText(QStringLiteral("Jump"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(FieldText(library.MacroAt(0)->name), u"Jump");

    SelectAction(0);
    Click("wireless_macro_action_edit_check");
    auto* delay = qobject_cast<QLineEdit*>(Control("wireless_macro_delay_edit")->GetWidget());
    delay->setText(QStringLiteral("250"));
    QTest::keyClick(delay, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Working()[0].delay, 250);
}

TEST_F(MacroPageTest, TheActionEditTakesTheNextKeyFromTheHook) {
    Library({{{kA, 1, 10}, {kA, 2, 0}}});
    SelectMacro(0);
    SelectAction(0);
    Click("wireless_macro_action_edit_check");
    host->flags = {1, 1, 0, 1};
    Control("wireless_macro_action_edit")->GetWidget()->setFocus();
    EXPECT_EQ(host->flags, (HookCaptureFlags{0, 0, 1, 0}));
    EXPECT_EQ(hook.TakeCalls(), "installhook;enablehook(1);");
    QTest::qWait(KeyBox::kHookEcho.count() + 50); // past the copy of the key that came in
    hook.Post('B', 0);
    ASSERT_TRUE(WaitUntil([&] { return Working()[0].key == kB; }));
    EXPECT_EQ(Rows()[0].key, "key_B");
    EXPECT_EQ(ControlAs<ui::CEditUI>("wireless_macro_action_edit")->GetText(), "B");
    Notify("wireless_macro_action_edit", "killfocus");
    EXPECT_EQ(hook.TakeCalls(), "removehook;enablehook(0);");
    EXPECT_EQ(host->flags, (HookCaptureFlags{0, 0, 1, 0})); // the byte stays set
}

TEST_F(MacroPageTest, AKeyTypedIntoTheActionEditIsTakenWithoutTheHook) {
    Library({{{kA, 1, 10}, {kA, 2, 0}}});
    SelectMacro(0);
    SelectAction(1);
    Click("wireless_macro_action_edit_check");
    QWidget* edit = Control("wireless_macro_action_edit")->GetWidget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QCoreApplication::sendEvent(edit, &press);
    EXPECT_EQ(Working()[1].key, kB);
    EXPECT_EQ(ControlAs<ui::CEditUI>("wireless_macro_action_edit")->GetText(), "B");
}

// A keyboard user comes into the action edit with Shift+Tab, types the key and goes on;
// neither Tab nor the hook's copies of the keys typed into the window change the key.
TEST_F(MacroPageTest, AKeyboardUserTakesAKeyInTheActionEditAndGoesOn) {
    Library({{{kA, 1, 10}, {kA, 2, 0}}});
    SelectMacro(0);
    SelectAction(0);
    Click("wireless_macro_action_edit_check");
    QWidget* window = host->GetWidget();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* delay = Control("wireless_macro_delay_edit")->GetWidget();
    QWidget* edit = Control("wireless_macro_action_edit")->GetWidget();
    auto echo = [&](std::uintptr_t virtualKey) {
        hook.Post(virtualKey, 0);
        QTest::qWait(30);
    };
    delay->setFocus();
    QTest::keyClick(delay, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    echo(0x09);
    EXPECT_EQ(Working()[0].key, kA) << "passing through changes nothing";

    QTest::keyClick(edit, Qt::Key_B);
    echo('B');
    EXPECT_EQ(Working()[0].key, kB);
    EXPECT_EQ(QApplication::focusWidget(), delay) << "the key taken, Tab works again";
    QTest::keyClick(delay, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), edit) << "Shift+Tab leaves the edit backwards";
    EXPECT_EQ(Working()[0].key, kB);
}

TEST_F(MacroPageTest, TheInsertMouseBoxSwitchesThePanels) {
    EXPECT_TRUE(Control("wireless_macro_name_tab")->IsVisible());
    EXPECT_FALSE(Control("wireless_macro_mouse_event_tab")->IsVisible());
    Click("wireless_macro_insert_mouse_btn");
    EXPECT_FALSE(Control("wireless_macro_name_tab")->IsVisible());
    EXPECT_TRUE(Control("wireless_macro_mouse_event_tab")->IsVisible());
    Click("wireless_macro_insert_mouse_btn");
    EXPECT_TRUE(Control("wireless_macro_name_tab")->IsVisible());
}

TEST_F(MacroPageTest, AHiddenPageIgnoresItsControls) {
    Library({kThree});
    SelectMacro(0);
    dynamic_cast<ui::CTabLayoutUI*>(Control("wireless_tab_switch"))->SelectItem(0);
    Click("wireless_macro_add_btn");
    Click("wireless_macro_clear_action_btn");
    EXPECT_EQ(library.Count(), 1);
    EXPECT_FALSE(page->bModified());
    EXPECT_EQ(Working(), kThree);
}

} // namespace
} // namespace mirab::pages::test
