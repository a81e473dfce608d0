// What a screen reader is told: roles and names from the skin; what it and the keyboard can do.
#include "UiFixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>

namespace mirab::ui::test {
namespace {

// Window built from accessible.xml that records its notifications in the order they arrive, so
// that a test can compare the whole sequence.
class AccessibleWnd : public WindowImplBase {
public:
    QString GetWindowClassName() const override { return QStringLiteral("AccessibleWnd"); }
    QString GetSkinFile() override { return QStringLiteral("accessible.xml"); }
    void Notify(TNotifyUI& msg) override {
        seen.push_back(
            {msg.sType, msg.pSender ? msg.pSender->GetName() : QString(), msg.wParam, msg.lParam});
        if (auto* combo = dynamic_cast<CComboUI*>(msg.pSender);
            combo && msg.sType == "itemselect") {
            // The flag is read during the notification itself. Each itemselect from a combo adds
            // one value, in the same order as those entries in seen.
            browsing.push_back(combo->IsBrowsing());
        }
    }
    CControlUI* Find(const char* name) { return m_pm.FindControl(QString::fromLatin1(name)); }
    // The control is used unchecked, so the name must be one the skin has; the same goes for
    // Interface and Name, which build on this.
    QWidget* Widget(const char* name) { return Find(name)->GetWidget(); }

    std::vector<Seen> seen;
    std::vector<bool> browsing;
};

class AccessibilityTest : public testing::Test {
protected:
    void SetUp() override {
        // The texts come from ProgramResFolder, although the skin folder of this fixture is
        // TestSkinFolder. They are loaded before the window is created.
        ASSERT_TRUE(CResourceManager::Instance().LoadLanguage(ProgramResFolder() + "/lan.xml"));
        ASSERT_TRUE(wnd.Create(nullptr, "test", kDialogStyle, 0));
        WaitUntil([&] { return wnd.GetWidget()->isVisible(); });
    }
    QAccessibleInterface* Interface(const char* name) {
        return QAccessible::queryAccessibleInterface(wnd.Widget(name));
    }
    // Queries the interface anew on each call, so a test sees the name as it stands after a
    // change.
    std::string Name(const char* name) {
        return Interface(name)->text(QAccessible::Name).toStdString();
    }
    // Declared before wnd, so it is built first and destroyed last and is there for the window's
    // whole life.
    ResourceFolder folder{TestSkinFolder()};
    AccessibleWnd wnd;
};

TEST_F(AccessibilityTest, SkinRolesReplaceWhatTheWidgetsLookLike) {
    const struct {
        const char* control;
        QAccessible::Role role;
    } cases[] = {
        {"tabs", QAccessible::PageTabList},     {"tab_1", QAccessible::PageTab},
        {"option_1", QAccessible::RadioButton}, {"check", QAccessible::CheckBox},
        {"slot", QAccessible::Button},          {"swatch", QAccessible::Button},
        {"combo", QAccessible::ComboBox},       {"palette", QAccessible::ColorChooser},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Interface(c.control)->role(), c.role) << c.control;
    }
    // The current tab must report both checked and selected; the other one is not selected but
    // must still be focusable.
    const QAccessible::State tab = Interface("tab_1")->state();
    EXPECT_TRUE(tab.checked && tab.selected);
    EXPECT_FALSE(Interface("tab_2")->state().selected);
    EXPECT_TRUE(Interface("tab_2")->state().focusable);
}

// Names come from the language file's texts, the caption the skin names, the control's own
// text and colour, and follow each of them.
TEST_F(AccessibilityTest, NamesFollowTextsCaptionsAndColours) {
    EXPECT_EQ(Name("tabs"), "Pages");
    EXPECT_EQ(Name("tab_2"), "Two");
    EXPECT_EQ(Name("option_1"), "Profile 1");
    EXPECT_EQ(Name("slot"), "Button 9: Left click");
    EXPECT_EQ(Name("swatch"), "Colour #FF0000");
    EXPECT_EQ(Name("combo"), "Function");
    EXPECT_EQ(Interface("combo")->text(QAccessible::Value).toStdString(), "Rain");
    EXPECT_EQ(Name("palette"), "Colour palette");

    wnd.Find("slot")->SetText("Next track");
    // The number and the caption are controls of their own: changing them must alter the names of
    // slot and combo, though neither gets a new caption or number itself.
    wnd.Find("slot_number")->SetText("10");
    // The value is ARGB: alpha FF, then 00FF80. The name leaves the alpha out and reads "Colour
    // #00FF80".
    wnd.Find("swatch")->SetBkColor(0xFF00FF80);
    wnd.Find("caption")->SetText("DPI");
    EXPECT_EQ(Name("slot"), "Button 10: Next track");
    EXPECT_EQ(Name("swatch"), "Colour #00FF80");
    EXPECT_EQ(Name("combo"), "DPI");
}

TEST_F(AccessibilityTest, PressedThroughTheReaderAButtonClicksOnceTheReaderHasItsAnswer) {
    QAccessibleActionInterface* actions = Interface("tab_2")->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(wnd.seen.empty()); // the reader's call has returned first
    // The press takes effect only once events are processed, which WaitUntil does between its
    // checks.
    EXPECT_TRUE(WaitUntil([&] {
        return std::count(wnd.seen.begin(), wnd.seen.end(), Seen{"selectchanged", "tab_2", 0, 0}) ==
               1;
    }));
    EXPECT_TRUE(Interface("tab_2")->state().selected);
}

// Left and Right move the hue, Up and Down the saturation, Page Up and Page Down the
// brightness; a key's release ends the change as the mouse button's does, and the colour
// is the palette's value to the reader.
TEST_F(AccessibilityTest, ThePaletteMovesByKeys) {
    auto* palette = dynamic_cast<CColorPaletteUI*>(wnd.Find("palette"));
    palette->SetSelectColor(0xFFFF0000);
    palette->GetWidget()->setFocus();
    // The order of the cases matters, as each starts from the colour the one before left. Pure red
    // has hue 0 and full saturation, so Right has to raise the hue before Left can lower it, and
    // Down has to lower the saturation before Up can raise it.
    const struct {
        Qt::Key key;
        bool (*moved)(const QColor& before, const QColor& after);
    } cases[] = {
        {Qt::Key_Right, [](const QColor& b, const QColor& a) { return a.hsvHue() > b.hsvHue(); }},
        {Qt::Key_Down,
         [](const QColor& b, const QColor& a) { return a.hsvSaturation() < b.hsvSaturation(); }},
        {Qt::Key_Up,
         [](const QColor& b, const QColor& a) { return a.hsvSaturation() > b.hsvSaturation(); }},
        {Qt::Key_PageDown, [](const QColor& b, const QColor& a) { return a.value() < b.value(); }},
        {Qt::Key_Left, [](const QColor& b, const QColor& a) { return a.hsvHue() < b.hsvHue(); }},
    };
    for (const auto& c : cases) {
        const QColor before = QColor::fromRgba(palette->GetSelectColor());
        // Cleared for each key, so the comparison below covers one press and one release and
        // nothing earlier.
        wnd.seen.clear();
        QTest::keyClick(palette->GetWidget(), c.key);
        const QColor after = QColor::fromRgba(palette->GetSelectColor());
        EXPECT_TRUE(c.moved(before, after)) << c.key;
        EXPECT_EQ(wnd.seen, (std::vector<Seen>{{"colorchanged", "palette", 0, 0},
                                               {"colorchangedbuttonup", "palette", 0, 0}}))
            << c.key;
        // QColor::name gives the hex digits in lower case, while the reader's value has them in
        // upper case.
        EXPECT_EQ(Interface("palette")->text(QAccessible::Value), after.name().toUpper());
    }
}

// Passing over items with the arrow keys on the closed list says so while the item is
// announced; Enter raises "return".
TEST_F(AccessibilityTest, ComboTellsBrowsingFromChoosing) {
    auto* combo = qobject_cast<QComboBox*>(wnd.Widget("combo"));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
    dynamic_cast<CComboUI*>(wnd.Find("combo"))->SelectItem(0);
    // In itemselect, wParam is the new index and lParam the one before: Down goes from 0 to 1, and
    // SelectItem(0) goes back from 1 to 0.
    EXPECT_EQ(wnd.seen, (std::vector<Seen>{{"itemselect", "combo", 1, 0},
                                           {"return", "combo", 0, 0},
                                           {"itemselect", "combo", 0, 1}}));
    // One value for each itemselect: true for the arrow key, false for SelectItem after Enter.
    // Enter itself adds none.
    EXPECT_EQ(wnd.browsing, (std::vector<bool>{true, false}));
    EXPECT_EQ(Interface("combo")->text(QAccessible::Value), "Rain");
}

} // namespace
} // namespace mirab::ui::test
