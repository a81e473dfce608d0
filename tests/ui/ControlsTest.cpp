// The notification rules and control operations that the pages rely on.
#include "Fifo.h"
#include "TestSystem.h"
#include "UiFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>

namespace mirab::ui::test {
namespace {

// Records what the window tells its owner. Each notification adds one entry to seen and one to
// virtualWnds, and each element name offered to the factory goes into factoryNames, so tests
// compare whole histories rather than single events.
class TestWnd : public WindowImplBase {
public:
    QString GetWindowClassName() const override { return QStringLiteral("TestWnd"); }
    QString GetSkinFile() override { return skin; }
    CControlUI* CreateControl(const QString& name) override {
        // The name is stored before it is judged, so names that are declined with nullptr are
        // recorded too. LookupAndBuildOrder uses this to prove that just one element of the skin
        // gets here.
        factoryNames.push_back(name);
        if (name.compare(QStringLiteral("TestCustom"), Qt::CaseInsensitive) != 0) {
            return nullptr;
        }
        auto* page = new CHorizontalLayoutUI;
        return page;
    }
    void InitWindow() override { initRan = true; }
    // Copies the sender's name instead of keeping its pointer, so an entry stays comparable after
    // the control is removed. A message without a sender is stored with an empty name. The base
    // class handler is not called.
    void Notify(TNotifyUI& msg) override {
        seen.push_back(
            {msg.sType, msg.pSender ? msg.pSender->GetName() : QString(), msg.wParam, msg.lParam});
        virtualWnds.push_back(msg.sVirtualWnd);
    }

    // Gives nullptr both when no control has the name and when it has another class, so a test
    // that dereferences the result needs the name and the type to match the skin.
    template <class T> T* Find(const char* name) {
        return dynamic_cast<T*>(m_pm.FindControl(QString::fromLatin1(name)));
    }
    // Goes past the control to the Qt widget behind it, which is how tests imitate the user; calls
    // made on the result of Find stand for program code.
    template <class W> W* Widget(const char* name) {
        CControlUI* control = m_pm.FindControl(QString::fromLatin1(name));
        return control ? qobject_cast<W*>(control->GetWidget()) : nullptr;
    }

    QString skin = QStringLiteral("controls.xml");
    std::vector<QString> factoryNames;
    bool initRan = false;
    std::vector<Seen> seen;
    std::vector<QString> virtualWnds;
};

class ControlsTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // window and its texts without checking them again.
        ASSERT_TRUE(CResourceManager::Instance().LoadLanguage());
        ASSERT_TRUE(wnd.Create(nullptr, "test", kDialogStyle, 0));
        WaitUntil([&] { return wnd.GetWidget()->isVisible(); });
    }

    // sendEvent delivers synchronously, so the resulting notifications are in wnd.seen when this
    // returns. The buttons argument is the state after the event: left while pressing or moving,
    // none for the release.
    void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }

    // Declared before wnd on purpose of order: members are built top down and destroyed bottom up,
    // so the resource folder is in place before the window exists and until it is gone.
    ResourceFolder folder{TestSkinFolder()};
    TestWnd wnd;
};

// One row of the table below: act is run on a new window, and raised is the complete list of
// notifications it may cause, in order. An empty list means that the action must stay silent.
struct Rule {
    const char* action;
    std::function<void(TestWnd&)> act;
    std::vector<Seen> raised;
};

// The pattern behind the table is that user actions notify, while setters called by code mostly do
// not. Selecting an option, combo item or list row from code is the exception, unless the notify
// argument is false. Seen fields that a row leaves out keep their defaults.
TEST_F(ControlsTest, NotificationRules) {
    const auto click = [](const char* name) {
        // The returned lambda holds just the pointer to the name, which is enough because the
        // callers pass string literals.
        return [name](TestWnd& w) { w.Widget<QAbstractButton>(name)->click(); };
    };
    const std::vector<Rule> rules = {
        {"user clicks a button", click("btn"), {{"click", "btn"}}},
        {"user selects a grouped option",
         click("opt1"),
         {{"click", "opt1"}, {"selectchanged", "opt1"}}},
        {"user clicks the selected grouped option",
         [](TestWnd& w) {
             // Selected silently first, so the list shows the click alone. A click on an option
             // that is already on must not report selectchanged, as nothing changed.
             w.Find<COptionUI>("opt1")->Selected(true, false);
             w.Widget<QAbstractButton>("opt1")->click();
         },
         {{"click", "opt1"}}},
        {"code selects an option",
         [](TestWnd& w) { w.Find<COptionUI>("opt2")->Selected(true); },
         {{"selectchanged", "opt2"}}},
        {"code selects an option without notification",
         [](TestWnd& w) { w.Find<COptionUI>("opt2")->Selected(true, false); },
         {}},
        {"code selects the option already selected",
         [](TestWnd& w) {
             // The silent first call sets the state; the second, notifying call then finds nothing
             // to change. Without the false, the first call would add a selectchanged of its own.
             w.Find<COptionUI>("opt2")->Selected(true, false);
             w.Find<COptionUI>("opt2")->Selected(true);
         },
         {}},
        {"code deselects an option",
         [](TestWnd& w) {
             w.Find<COptionUI>("opt2")->Selected(true, false);
             w.Find<COptionUI>("opt2")->Selected(false);
         },
         {}},
        {"user toggles an ungrouped option twice",
         [](TestWnd& w) {
             // Without a group the second click switches the option off again, and that change is
             // reported just like switching it on.
             w.Widget<QAbstractButton>("solo")->click();
             w.Widget<QAbstractButton>("solo")->click();
         },
         {{"click", "solo"},
          {"selectchanged", "solo"},
          {"click", "solo"},
          {"selectchanged", "solo"}}},
        {"user checks and clears a check box",
         [](TestWnd& w) {
             // The wParam of checkclick carries the new state: 1 after the first click, 0 after
             // the second. The plain click comes before it both times.
             w.Widget<QAbstractButton>("check")->click();
             w.Widget<QAbstractButton>("check")->click();
         },
         {{"click", "check"},
          {"checkclick", "check", 1},
          {"click", "check"},
          {"checkclick", "check", 0}}},
        {"code checks a check box",
         [](TestWnd& w) { w.Find<CCheckBoxUI>("check")->SetCheck(true); },
         {}},
        {"user types two characters",
         [](TestWnd& w) { QTest::keyClicks(w.Widget<QLineEdit>("edit"), "ab"); },
         {{"textchanged", "edit"}, {"textchanged", "edit"}}},
        {"code sets an edit's text",
         [](TestWnd& w) { w.Find<CEditUI>("edit")->SetText("12"); },
         {}},
        {"edit gains and loses the focus",
         [](TestWnd& w) {
             // The focus events are sent to the widget directly, so the result does not depend on
             // the desktop granting the window the focus.
             QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
             QApplication::sendEvent(w.Widget<QLineEdit>("edit"), &in);
             QApplication::sendEvent(w.Widget<QLineEdit>("edit"), &out);
         },
         {{"setfocus", "edit"}, {"killfocus", "edit"}}},
        {"user picks another combo item",
         [](TestWnd& w) {
             // Starts silently at item 0 so that the old index is known: the one message expected
             // has wParam 2 for the new item and lParam 0 for the old one.
             w.Find<CComboUI>("combo")->SelectItem(0, false, false);
             QComboBox* box = w.Widget<QComboBox>("combo");
             box->setCurrentIndex(2);
             // Qt emits activated for a user's choice and not for setCurrentIndex, so the test
             // emits it itself to complete the imitation. The two steps together must give one
             // itemselect, not two.
             emit box->activated(2);
         },
         {{"itemselect", "combo", 2, 0}}},
        {"user picks the combo item already selected",
         [](TestWnd& w) {
             w.Find<CComboUI>("combo")->SelectItem(1, false, false);
             // Opening the box and picking the same entry also emits activated. With item 1 both
             // before and after, there is no change to report.
             emit w.Widget<QComboBox>("combo")->activated(1);
         },
         {}},
        {"code selects a combo item from none, then another",
         [](TestWnd& w) {
             // Clearing the selection is silent. The next call goes from -1 to 1 and reports (1,
             // -1); the last goes from 1 to 0 and reports (0, 1).
             w.Find<CComboUI>("combo")->SelectItem(-1);
             w.Find<CComboUI>("combo")->SelectItem(1);
             w.Find<CComboUI>("combo")->SelectItem(0);
         },
         {{"itemselect", "combo", 1, -1}, {"itemselect", "combo", 0, 1}}},
        {"code selects the current combo item, item -1, or without notification",
         [](TestWnd& w) {
             CComboUI* combo = w.Find<CComboUI>("combo");
             // Item 1 is current after this silent call, so the calls that follow cover in turn
             // the same item, clearing, a silent change, and index 7, which must be ignored
             // without a message.
             combo->SelectItem(1, false, false);
             combo->SelectItem(1);
             combo->SelectItem(-1);
             combo->SelectItem(2, false, false);
             combo->SelectItem(7);
         },
         {}},
        {"code selects list rows",
         [](TestWnd& w) {
             CListUI* list = w.Find<CListUI>("list");
             list->AddLabel("one", 30);
             list->AddLabel("two", 30);
             // Of all these calls just this one notifies, with new row 1 and old row -1. Repeating
             // it, clearing, selecting silently and removing the selected row add nothing.
             list->SelectItem(1);
             list->SelectItem(1);
             list->SelectItem(-1);
             list->SelectItem(0, false, false);
             list->RemoveAt(0);
         },
         {{"itemselect", "list", 1, -1}}},
        {"user clicks a list row",
         [](TestWnd& w) {
             CListUI* list = w.Find<CListUI>("list");
             list->AddLabel("one", 30);
             list->AddLabel("two", 30);
             // Row 1 is chosen silently so that the click on row 0 is a change, reported as new 0
             // and old 1.
             list->SelectItem(1, false, false);
             auto* view = w.Widget<QListWidget>("list");
             // Item views take their mouse events on the viewport, and visualItemRect is in
             // viewport coordinates, so the click goes there and not to the list widget.
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                               view->visualItemRect(view->item(0)).center());
         },
         {{"itemselect", "list", 0, 1}}},
        {"user drags and releases a slider",
         [](TestWnd& w) {
             QSlider* s = w.Widget<QSlider>("slider");
             // While the slider counts as held down, each new position is a drag step. The
             // positions 30 and 40 give two movevaluechanged, and letting go gives the single
             // valuechanged.
             s->setSliderDown(true);
             s->setSliderPosition(30);
             s->setSliderPosition(40);
             s->setSliderDown(false);
         },
         {{"movevaluechanged", "slider"},
          {"movevaluechanged", "slider"},
          {"valuechanged", "slider"}}},
        {"user steps a slider with a key",
         [](TestWnd& w) { QTest::keyClick(w.Widget<QSlider>("slider"), Qt::Key_Right); },
         {{"valuechanged", "slider"}}},
        {"code sets a slider, a progress bar and a palette",
         [](TestWnd& w) {
             // Setters called by code stay silent for all three controls, so a page can fill them
             // from its data without hearing its own changes come back.
             w.Find<CSliderUI>("slider")->SetValue(70);
             w.Find<CProgressUI>("progress")->SetValue(70);
             w.Find<CColorPaletteUI>("palette")->SetSelectColor(0xFF00FF00);
         },
         {}},
        {"mouse enters and leaves a label",
         [](TestWnd& w) {
             QLabel* label = w.Widget<QLabel>("label");
             // Enter and leave are made by hand, so the real pointer position plays no part.
             QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(label, &enter);
             QApplication::sendEvent(label, &leave);
         },
         {{"mouseenter", "label"}, {"mouseleave", "label"}}},
        {"code switches a tab layout",
         [](TestWnd& w) { w.Find<CTabLayoutUI>("tabs")->SelectItem(1); },
         {}},
    };
    for (const Rule& rule : rules) {
        // A new window for each rule keeps selections and records from leaking into the next one,
        // so rows can be added or moved freely.
        TestWnd fresh;
        ASSERT_TRUE(fresh.Create(nullptr, "rules", kDialogStyle, 0));
        rule.act(fresh);
        // Compares the whole list, so an extra, missing or reordered message fails. EXPECT lets
        // the remaining rules run, and the action text tells which row failed.
        EXPECT_EQ(fresh.seen, rule.raised) << rule.action;
    }
}

// The press already picks a colour, so press and move give one colorchanged each. The release adds
// colorchangedbuttonup alone, which lets a page preview during the drag and act once at its end.
TEST_F(ControlsTest, PaletteDragRaisesChangesThenButtonUp) {
    QWidget* palette = wnd.Find<CColorPaletteUI>("palette")->GetWidget();
    SendMouse(palette, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    SendMouse(palette, QEvent::MouseMove, {40, 30}, Qt::LeftButton);
    SendMouse(palette, QEvent::MouseButtonRelease, {40, 30}, Qt::NoButton);
    const std::vector<Seen> expected = {{"colorchanged", "palette"},
                                        {"colorchanged", "palette"},
                                        {"colorchangedbuttonup", "palette"}};
    EXPECT_EQ(wnd.seen, expected);
    const std::uint32_t picked = wnd.Find<CColorPaletteUI>("palette")->GetSelectColor();
    // The top byte is the alpha value, and a picked colour is fully opaque. The next check
    // compares with opaque black, the value that a pick without brightness would give.
    EXPECT_EQ(picked >> 24, 0xFFu);
    EXPECT_NE(picked, 0xFF000000u) << "a drag in the field picks a lit colour";
}

// The white ring of the marker, counted in the field's upper part, where the field
// itself is never white (the value strip is left out).
int MarkerPixels(QWidget* palette) {
    const QImage image = palette->grab().toImage();
    int white = 0;
    for (int y = 0; y < image.height() * 6 / 10; ++y) {
        for (int x = 0; x < image.width() - 30; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The threshold of 240 instead of 255 also counts the nearly white pixels that
            // smoothing leaves along the ring.
            white += c.red() > 240 && c.green() > 240 && c.blue() > 240 ? 1 : 0;
        }
    }
    return white;
}

// A fully saturated colour sits at the field's top edge; its marker is whole there too.
TEST_F(ControlsTest, PaletteMarkerIsWholeAtTheFieldsEdges) {
    auto* palette = wnd.Find<CColorPaletteUI>("palette");
    // Half saturation puts the marker away from the top edge, which gives the pixel count of an
    // uncut ring to compare with.
    palette->SetSelectColor(QColor::fromHsvF(0.5f, 0.5f, 1.0f).rgba());
    const int inside = MarkerPixels(palette->GetWidget());
    // Guards the comparison below: with a count of 0 the limit would be 0 too, and a marker that
    // is not drawn at all would pass.
    ASSERT_GT(inside, 20);
    // Both colours are fully saturated. The first has hue 0; the second has the hue of the
    // reference colour and differs from it in saturation alone.
    for (const std::uint32_t edge : {0xFFFF0000u, 0xFF00FFFFu}) {
        palette->SetSelectColor(edge);
        // A fifth fewer pixels is tolerated for differences in smoothing: with 50 inside, 40 are
        // enough. A ring cut in half by the edge falls below that.
        EXPECT_GE(MarkerPixels(palette->GetWidget()), inside * 8 / 10) << std::hex << edge;
    }
}

TEST_F(ControlsTest, OptionsOfOneGroupExcludeEachOther) {
    auto* opt1 = wnd.Find<COptionUI>("opt1");
    auto* opt2 = wnd.Find<COptionUI>("opt2");
    auto* solo = wnd.Find<COptionUI>("solo");
    // opt1 and opt2 share a group and solo does not. Selecting opt2 last must switch off opt1 and
    // leave solo on.
    opt1->Selected(true);
    solo->Selected(true);
    opt2->Selected(true);
    EXPECT_FALSE(opt1->IsSelected());
    EXPECT_TRUE(opt2->IsSelected());
    EXPECT_TRUE(solo->IsSelected()) << "other groups are untouched";
    wnd.Widget<QAbstractButton>("opt2")->click();
    EXPECT_TRUE(opt2->IsSelected()) << "a selected grouped option stays selected";
    // The control's own state and the checked state of its Qt button are separate, and a click
    // changes the button first, so both are checked.
    EXPECT_TRUE(wnd.Widget<QAbstractButton>("opt2")->isChecked());
}

TEST_F(ControlsTest, ResourceTextsFollowTheLanguage) {
    auto* label = wnd.Find<CLabelUI>("label");
    auto* shown = wnd.Widget<QLabel>("label");
    // The control keeps the id and the widget shows the text found for it. Keeping the id is what
    // makes a later change of language possible.
    EXPECT_EQ(label->GetText(), "hello_text");
    EXPECT_EQ(shown->text(), "Hello");
    EXPECT_EQ(shown->toolTip(), "A tip");
    label->SetText("missing_text");
    EXPECT_EQ(shown->text(), "missing_text") << "an id without text shows the id";
    label->SetText("hello_text");
    // With the flag off the same string is shown literally, even though the language has a text
    // for it.
    label->SetResourceText(false);
    EXPECT_EQ(shown->text(), "hello_text");
    label->SetResourceText(true);
    // Nothing is called on the label here; the load itself must refresh it. The language belongs
    // to the shared resource manager and outlasts this test, so SetUp loads the default one again
    // for the next.
    ASSERT_TRUE(CResourceManager::Instance().LoadLanguage("lan2.xml"));
    EXPECT_EQ(shown->text(), "Hallo") << "loading a language re-shows every resource text";
    EXPECT_FALSE(CResourceManager::Instance().LoadLanguage("nothing.xml"));
    EXPECT_EQ(CResourceManager::Instance().GetText("hello_text"), "Hallo")
        << "a failed load keeps the texts";
    EXPECT_EQ(wnd.GetPaintManager().GetText("a_text"), "Eins");
}

// Found where a resource should be, a FIFO would hold the start (and its single-instance
// lock) for ever.
TEST(ResourceFiles, AFifoAsLanguageSkinOrStyleSheetIsNoFileNotAWait) {
    // Opening a FIFO for reading blocks until somebody opens it for writing. Each resource is
    // therefore checked twice: the outer EXPECT says that the call came back, the inner one that
    // the loader reported failure.
    const auto folder = mirab::test::MakeTempFolder("mirab-res-");
    const ResourceFolder resources(QString::fromStdString(folder.string()));
    for (const char* name : {"lan.xml", "main.xml", "style.qss"}) {
        // All three names exist as FIFOs before the first load, so none of the loaders can fail
        // merely because its file is missing.
        mirab::test::MakeFifo(folder / name);
    }
    EXPECT_TRUE(mirab::test::FinishesWithoutWaitingOn(
        folder / "lan.xml", [] { EXPECT_FALSE(CResourceManager::Instance().LoadLanguage()); }));
    EXPECT_TRUE(mirab::test::FinishesWithoutWaitingOn(folder / "main.xml", [] {
        CDialogBuilder builder;
        EXPECT_EQ(builder.Create(QStringLiteral("main.xml"), nullptr, nullptr), nullptr);
    }));
    EXPECT_TRUE(mirab::test::FinishesWithoutWaitingOn(folder / "style.qss", [] {
        EXPECT_FALSE(CResourceManager::Instance().LoadStyleSheet({QStringLiteral("style.qss")}, QPalette()));
    }));
    std::filesystem::remove_all(folder);
}

TEST_F(ControlsTest, ComboTextIsTheShownItemTextWhateverItsFlag) {
    auto* combo = wnd.Find<CComboUI>("combo");
    combo->SelectItem(1);
    EXPECT_EQ(combo->GetText(), "Beta");
    // GetText must go on giving the shown text, not an id, whichever way the flag stands, since
    // callers reuse it as here for the tooltip.
    combo->SetResourceText(false);
    combo->SetToolTip(combo->GetText());
    EXPECT_EQ(combo->GetText(), "Beta");
    EXPECT_EQ(wnd.Widget<QComboBox>("combo")->toolTip(), "Beta");
    combo->RemoveAll();
    EXPECT_EQ(combo->GetCurSel(), -1);
    // AddString returns the index of the new item, 0 in the emptied box, and the selection stays
    // at -1 until somebody selects.
    EXPECT_EQ(combo->AddString("Macro 1", false, 25), 0);
    EXPECT_EQ(combo->GetCurSel(), -1) << "adding items selects nothing";
    EXPECT_EQ(combo->GetItemText(0), "Macro 1");
    // The one message comes from SelectItem(1) at the top; emptying and refilling the box raised
    // nothing.
    EXPECT_TRUE(wnd.seen.size() == 1) << "only the first selection notified";
}

TEST_F(ControlsTest, LookupAndBuildOrder) {
    EXPECT_NE(wnd.Find<CButtonUI>("btn"), nullptr);
    EXPECT_EQ(wnd.GetPaintManager().FindControl("no_such_control"), nullptr);
    // An empty name finds nothing, so controls without a name cannot be reached by accident.
    EXPECT_EQ(wnd.GetPaintManager().FindControl(""), nullptr);
    EXPECT_TRUE(wnd.initRan);
    // The skin's spelling arrives unchanged, here in lower case, which is why the factory compares
    // without regard to case. Built-in elements are not offered to it, or the list would be
    // longer.
    ASSERT_EQ(wnd.factoryNames, std::vector<QString>{"testcustom"})
        << "custom elements reach the factory with their name as written";
    CControlUI* custom = wnd.GetPaintManager().FindControl("custom");
    ASSERT_NE(custom, nullptr);
    // The class is that of the object the factory made, not the name of the element in the skin.
    EXPECT_EQ(custom->GetClass(), "HorizontalLayoutUI");
    EXPECT_NE(wnd.Find<CVerticalLayoutUI>("page0"), nullptr);
    EXPECT_NE(wnd.Find<CHorizontalLayoutUI>("page1"), nullptr);
}

TEST_F(ControlsTest, VirtualWindowIsInheritedFromTheContainer) {
    // inner_btn sits in a container with a virtual window and btn does not, so the first message
    // carries TestPage and the second an empty name. Comparing the whole vector also shows that
    // each click sent one message.
    wnd.Widget<QAbstractButton>("inner_btn")->click();
    wnd.Widget<QAbstractButton>("btn")->click();
    EXPECT_EQ(wnd.virtualWnds, (std::vector<QString>{"TestPage", ""}));
}

TEST_F(ControlsTest, VisibilityFollowsTabsAndContainersNotTheWindow) {
    auto* tabs = wnd.Find<CTabLayoutUI>("tabs");
    CControlUI* on0 = wnd.GetPaintManager().FindControl("on_page0");
    CControlUI* on1 = wnd.GetPaintManager().FindControl("on_page1");
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_TRUE(on0->IsVisible());
    EXPECT_FALSE(on1->IsVisible());
    EXPECT_TRUE(tabs->SelectItem(1));
    EXPECT_FALSE(on0->IsVisible());
    EXPECT_TRUE(on1->IsVisible());
    // Index -1 is a valid request that shows no page and returns true. Index 2, one past the two
    // pages, is refused with false.
    EXPECT_TRUE(tabs->SelectItem(-1));
    EXPECT_EQ(tabs->GetCurSel(), -1);
    EXPECT_FALSE(on1->IsVisible());
    EXPECT_FALSE(tabs->SelectItem(2));
    EXPECT_TRUE(tabs->SelectItem(1));
    EXPECT_TRUE(on1->IsVisible()) << "the same page comes back after none";
    // IsVisible answers for the control and the containers around it, so hiding the window does
    // not change it. Page logic can rely on it while the window is hidden.
    wnd.ShowWindow(false);
    EXPECT_TRUE(on1->IsVisible()) << "a hidden window keeps its pages visible";
    CControlUI* box = wnd.GetPaintManager().FindControl("vwnd_box");
    // Hiding the container alone is enough: the button's own setting is untouched, yet it counts
    // as invisible.
    box->SetVisible(false);
    EXPECT_FALSE(wnd.GetPaintManager().FindControl("inner_btn")->IsVisible());
}

TEST_F(ControlsTest, AttributesColoursAndPadding) {
    CControlUI* banner = wnd.GetPaintManager().FindControl("banner");
    // Negative paddings from the skin must survive as they are, not be cut to 0.
    EXPECT_EQ(banner->GetPadding(), QMargins(-212, -82, 0, 0));
    banner->SetAttribute("padding", "-10,-82,0,0");
    EXPECT_EQ(banner->GetPadding(), QMargins(-10, -82, 0, 0));
    // Text that cannot be read as four numbers leaves the earlier padding in force instead of
    // resetting it.
    banner->SetAttribute("padding", "nonsense");
    EXPECT_EQ(banner->GetPadding(), QMargins(-10, -82, 0, 0));
    // Colours are 0xAARRGGBB: F0 is 240, 83 is 131, 00 is 0 and the alpha FF is 255, which gives
    // the rgba text expected in the style sheet.
    banner->SetBkColor(0xFFF08300);
    EXPECT_EQ(banner->GetBkColor(), 0xFFF08300u);
    EXPECT_TRUE(banner->GetWidget()->styleSheet().contains("rgba(240,131,0,255)"));
    // A colour of six digits has no alpha part and counts as opaque, hence FF in front.
    banner->SetAttribute("textcolor", "#FFFFFF");
    EXPECT_EQ(banner->GetTextColor(), 0xFFFFFFFFu);
    banner->SetBkImage("res='skins/mouse.png' dest='2,2,28,28'");
    EXPECT_EQ(banner->GetBkImage(), "res='skins/mouse.png' dest='2,2,28,28'");
    // With eight digits the alpha is taken as written, here 80. A string with too few digits gives
    // nullopt rather than a guessed colour.
    EXPECT_EQ(ParseColour("0x80112233"), 0x80112233u);
    EXPECT_EQ(ParseColour("#12"), std::nullopt);
}

TEST_F(ControlsTest, ControlTimersArriveAsTimerNotifications) {
    CControlUI* label = wnd.GetPaintManager().FindControl("label");
    const auto timers = [&] {
        return std::count_if(wnd.seen.begin(), wnd.seen.end(),
                             [](const Seen& s) { return s.type == "timer"; });
    };
    // The timer id 43 comes back as the wParam of the message, and the control it was set for is
    // the sender.
    ASSERT_TRUE(wnd.GetPaintManager().SetTimer(label, 43, 20));
    ASSERT_TRUE(WaitUntil([&] { return timers() > 0; }));
    const auto first = std::find_if(wnd.seen.begin(), wnd.seen.end(),
                                    [](const Seen& s) { return s.type == "timer"; });
    EXPECT_EQ(*first, (Seen{"timer", "label", 43, 0}));
    wnd.GetPaintManager().KillTimer(label, 43);
    // Cleared so that the wait below counts new ticks alone. 100 ms would hold several 20 ms
    // periods if the timer still ran.
    wnd.seen.clear();
    EXPECT_FALSE(WaitUntil([&] { return timers() > 0; }, 100)) << "killed timers stay quiet";
    // Same control and id twice: the second call must replace the 200 ms period. A tick within 150
    // ms can then come from the 20 ms setting alone.
    wnd.GetPaintManager().SetTimer(label, 43, 200);
    wnd.GetPaintManager().SetTimer(label, 43, 20);
    EXPECT_TRUE(WaitUntil([&] { return timers() > 0; }, 150)) << "setting again restarts it";
}

TEST_F(ControlsTest, ListRowsFromATemplate) {
    auto* list = wnd.Find<CListUI>("list");
    CDialogBuilder builder;
    for (int i = 0; i < 3; ++i) {
        // Each pass builds a separate row from the same template inside the existing window, so
        // the name key occurs three times. FindSubControl searches within one row and keeps them
        // apart.
        auto* row = dynamic_cast<CContainerUI*>(builder.Create("row.xml", &wnd.GetPaintManager()));
        ASSERT_NE(row, nullptr);
        row->SetFixedHeight(30);
        row->FindSubControl("key")->SetText(QString("key %1").arg(i));
        ASSERT_TRUE(list->Add(row));
    }
    EXPECT_EQ(list->GetCount(), 3);
    auto* middle = dynamic_cast<CContainerUI*>(list->GetItemAt(1));
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->FindSubControl("key")->GetText(), "key 1");
    EXPECT_EQ(wnd.GetPaintManager().FindControl("list"), list)
        << "rows built into the window do not change what names find";
    // Row 2 of three is selected. Removing row 0 moves it to index 1, and removing index 1 then
    // takes the selected row itself, which leaves -1.
    list->SelectItem(2);
    list->RemoveAt(0);
    EXPECT_EQ(list->GetCurSel(), 1) << "removing an earlier row keeps the selected one";
    list->RemoveAt(1);
    EXPECT_EQ(list->GetCurSel(), -1);
    list->RemoveAll();
    EXPECT_EQ(list->GetCount(), 0);
    // In an empty list even index 0 is out of range, and the call says so instead of selecting.
    EXPECT_FALSE(list->SelectItem(0));
}

TEST_F(ControlsTest, ContainersAddAndRemoveChildren) {
    auto* box = wnd.Find<CContainerUI>("vwnd_box");
    ASSERT_EQ(box->GetCount(), 1);
    auto* label = new CListLabelElementUI;
    ASSERT_TRUE(box->Add(label));
    EXPECT_EQ(box->GetItemAt(1), label);
    // A control made by hand has to learn its manager when it is added, as controls built from a
    // skin do.
    EXPECT_EQ(label->GetManager(), &wnd.GetPaintManager());
    // The count goes from 1 to 2 with the label, back to 1 here and to 0 with RemoveAll. Removed
    // controls must also leave the name lookup, as the last check shows.
    EXPECT_TRUE(box->Remove(box->GetItemAt(0)));
    EXPECT_EQ(box->GetCount(), 1);
    box->RemoveAll();
    EXPECT_EQ(box->GetCount(), 0);
    EXPECT_EQ(wnd.GetPaintManager().FindControl("inner_btn"), nullptr);
}

} // namespace
} // namespace mirab::ui::test
