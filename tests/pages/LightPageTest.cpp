// The lighting page on a window of its own, offscreen: what each control stores in the
// current profile, what it shows and which apply requests it posts.
#include "QtWait.h"
#include "TempDataDir.h"

#include "device/ApplyRequest.h"
#include "device/DeviceMessages.h"
#include "device/SharedSettings.h"
#include "model/FactoryDefaults.h"
#include "pages/WirelessLightUI.h"
#include "ui/Colour.h"
#include "ui/ResourceManager.h"
#include "ui/WindowImplBase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace mirab::pages::test {
namespace {

using mirab::test::WaitUntil;

// The window the page lives in: the page as its first tab, another page beside it.
class LightHost : public ui::WindowImplBase {
public:
    QString GetWindowClassName() const override { return QStringLiteral("LightHost"); }
    QString GetSkinFile() override {
        return QStringLiteral(MIRAB_PAGES_TEST_SKINS "/lighthost.xml");
    }
    ui::CControlUI* CreateControl(const QString& name) override {
        if (name != QStringLiteral("WirelessLight")) {
            return nullptr;
        }
        page = new CWirelessLightUI;
        return page;
    }
    CWirelessLightUI* page = nullptr;
};

std::vector<std::uint8_t> Bytes(std::uint32_t colour) {
    std::vector<std::uint8_t> bytes(sizeof colour);
    std::memcpy(bytes.data(), &colour, sizeof colour);
    return bytes;
}

class LightPageTest : public ::testing::Test {
protected:
    LightPageTest() {
        Resources().SetResourcePath(QCoreApplication::applicationDirPath() + "/res");
        Resources().LoadLanguage();
        ApplyFactoryDefaults(*settings.Lock());
        settings.Lock()->currentProfile = 2;
        mainWindow.SetHandler([this](const platform::Message& m) { posted.push_back(m); });
    }
    ~LightPageTest() override { Resources().SetResourcePath(previousRes); }

    static ui::CResourceManager& Resources() { return ui::CResourceManager::Instance(); }

    // Builds the window and links and refreshes the page, as the controller does.
    void Build() {
        ASSERT_TRUE(host.Create(nullptr, QStringLiteral("host"), ui::kDialogStyle, 0));
        ASSERT_NE(host.page, nullptr);
        host.page->SetLinks({&settings, nullptr, &mainWindow, nullptr, nullptr});
        host.page->RefreshLighting();
    }

    ProfileRecord& Profile() { return settings.Lock()->Current(); } // no worker runs here

    // The apply requests posted since the last call, as (code, profile) pairs.
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> Requests() {
        mainWindow.DrainPending();
        std::vector<std::pair<std::uintptr_t, std::intptr_t>> requests;
        for (const platform::Message& m : posted) {
            EXPECT_EQ(m.id, device::kAppRequestMessage);
            requests.emplace_back(m.wParam, m.lParam);
        }
        posted.clear();
        return requests;
    }
    static std::vector<std::pair<std::uintptr_t, std::intptr_t>>
    OneLightingRequest(std::intptr_t profile = 2) {
        return {{device::kApplyLighting, profile}};
    }
    // Waits out the apply timer; true when exactly one lighting request came of it and the
    // timer stopped.
    bool OneRequestAfterThePause(std::intptr_t profile = 2) {
        WaitUntil([&] {
            mainWindow.DrainPending();
            return !posted.empty();
        });
        return Requests() == OneLightingRequest(profile) && !ApplyTimerRunning();
    }

    ui::CControlUI* Control(const char* name) {
        return host.GetPaintManager().FindControl(QString::fromLatin1(name));
    }
    template <typename W> W* Widget(const char* name) {
        ui::CControlUI* control = Control(name);
        return control ? qobject_cast<W*>(control->GetWidget()) : nullptr;
    }
    QString Text(const char* name) { return Control(name)->GetText(); }
    bool Shown(const char* name) { return Control(name)->IsVisible(); }

    void Click(const char* name) {
        auto* button = Widget<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Types text into a cleared edit, one key at a time as a user would.
    void Type(const char* name, const QString& text) {
        auto* edit = Widget<QLineEdit>(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(QString());
        QTest::keyClicks(edit, text);
    }
    // The user picks an item of the mode list.
    void PickMode(int item) {
        auto* combo = Widget<QComboBox>("wireless_light_mode_combo");
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(item);
        emit combo->activated(item);
    }
    // As the page controller switches profiles.
    void SwitchProfile(int index) {
        settings.Lock()->currentProfile = index;
        host.page->RefreshLighting();
    }
    QTimer* ApplyTimer() { return host.page->findChild<QTimer*>(QStringLiteral("mirab_timer_43")); }
    bool ApplyTimerRunning() { return ApplyTimer() && ApplyTimer()->isActive(); }

    QString previousRes = Resources().GetResourcePath();
    device::SharedSettings settings;
    platform::WindowHandle mainWindow;
    std::vector<platform::Message> posted;
    LightHost host;
};

TEST_F(LightPageTest, AnswersToItsElementName) {
    Build();
    EXPECT_EQ(host.page->GetClass(), QStringLiteral("WirelessLightUI"));
    EXPECT_EQ(host.page->GetInterface(QStringLiteral("WirelessLight")), host.page);
    EXPECT_EQ(host.page->GetInterface(QStringLiteral("WirelessDPI")), nullptr);
}

TEST_F(LightPageTest, ColourButtonsStoreShowAndApplyAfterThePause) {
    struct Case {
        const char* button;
        std::vector<std::uint8_t> stored;
        const char *r, *g, *b;
        std::uint32_t shown;
    };
    const Case cases[] = {
        {"wireless_color_btn7", {0xFF, 0x54, 0x00, 0x00}, "255", "84", "0", 0xFFFF5400},
        {"wireless_color_btn1", {0x00, 0xFF, 0xFF, 0x00}, "0", "255", "255", 0xFF00FFFF},
        {"wireless_color_btn16", {0xFF, 0xFF, 0xFF, 0x00}, "255", "255", "255", 0xFFFFFFFF},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Profile().lightColourIsDefault = 1;
        Click(c.button);
        EXPECT_EQ(Bytes(Profile().lightColour), c.stored);
        EXPECT_EQ(Profile().lightColourIsDefault, 0);
        EXPECT_EQ(Text("wireless_r_edit"), c.r);
        EXPECT_EQ(Text("wireless_g_edit"), c.g);
        EXPECT_EQ(Text("wireless_b_edit"), c.b);
        EXPECT_EQ(Control("wireless_preview_control")->GetBkColor(), c.shown);
        EXPECT_EQ(dynamic_cast<ui::CColorPaletteUI*>(Control("wireless_light_color_pallet"))
                      ->GetSelectColor(),
                  c.shown);
        // The button wears its own colour.
        EXPECT_EQ(Control(c.button)->GetBkColor(), c.shown);
        EXPECT_TRUE(Requests().empty());
    }
    EXPECT_TRUE(OneRequestAfterThePause());
    EXPECT_FALSE(ApplyTimerRunning());
}

TEST_F(LightPageTest, ComponentEditsClampWhatIsTyped) {
    struct Case {
        const char* edit;
        const char* typed;
        int component;
        std::uint8_t stored;
        const char* text;
    };
    const Case cases[] = {
        {"wireless_g_edit", "300", 1, 255, "255"},         {"wireless_g_edit", "-4", 1, 0, "0"},
        {"wireless_g_edit", "abc", 1, 0, "abc"},           {"wireless_r_edit", "12", 0, 12, "12"},
        {"wireless_b_edit", "99999999999", 2, 255, "255"}, {"wireless_b_edit", "7x", 2, 7, "7x"},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
        // A foreign file may hold something in the fourth byte; the page writes 0 there.
        const std::vector<std::uint8_t> before{0x11, 0x22, 0x33, 0x7F};
        std::memcpy(&Profile().lightColour, before.data(), before.size());
        Profile().lightColourIsDefault = 1;
        Type(c.edit, QString::fromLatin1(c.typed));
        std::vector<std::uint8_t> expected{0x11, 0x22, 0x33, 0x00};
        expected[static_cast<std::size_t>(c.component)] = c.stored;
        EXPECT_EQ(Bytes(Profile().lightColour), expected);
        EXPECT_EQ(Text(c.edit), c.text);
        EXPECT_EQ(Profile().lightColourIsDefault, 0);
        EXPECT_EQ(Control("wireless_preview_control")->GetBkColor(),
                  ui::ToDisplayColour(Profile().lightColour));
        EXPECT_TRUE(Requests().empty());
    }
    EXPECT_TRUE(OneRequestAfterThePause());
}

TEST_F(LightPageTest, SliderMovesWithinThePausePostOneRequestAfterTheLast) {
    Profile().lightMode = 1; // shows the brightness group
    Profile().lightBrightness = 1;
    Build();
    auto* brightness = Widget<QSlider>("wireless_brightness_slider");
    ASSERT_NE(brightness, nullptr);
    ASSERT_EQ(brightness->value(), 1);
    QElapsedTimer sinceLast;
    for (int move = 0; move < 3; ++move) {
        QTest::keyClick(brightness, Qt::Key_Right);
        sinceLast.start();
        QTest::qWait(150);
        EXPECT_TRUE(Requests().empty()) << "move " << move;
    }
    EXPECT_EQ(Profile().lightBrightness, 4);
    EXPECT_TRUE(OneRequestAfterThePause());
    // Qt's coarse timers may fire up to 5 % early.
    EXPECT_GE(sinceLast.elapsed(), 475);
}

TEST_F(LightPageTest, APendingChangeGoesForTheProfileItChanged) {
    Build(); // the factory mode shows the breathing group
    auto* breathing = Widget<QSlider>("wireless_breathing_slider");
    ASSERT_NE(breathing, nullptr);
    // Changed in profile 2; the user switches to profile 3 and changes it within the pause.
    QTest::keyClick(breathing, Qt::Key_Left);
    SwitchProfile(3);
    EXPECT_TRUE(Requests().empty());
    QTest::keyClick(breathing, Qt::Key_Left);
    EXPECT_EQ(Requests(), OneLightingRequest(2));
    EXPECT_TRUE(OneRequestAfterThePause(3));
    // Changed in profile 3, the pause runs out after a switch to profile 0.
    QTest::keyClick(breathing, Qt::Key_Left);
    SwitchProfile(0);
    EXPECT_TRUE(OneRequestAfterThePause(3));
}

TEST_F(LightPageTest, DraggingASliderStoresOnlyOnRelease) {
    Profile().lightMode = 2; // shows the breathing group
    Build();
    auto* breathing = Widget<QSlider>("wireless_breathing_slider");
    ASSERT_NE(breathing, nullptr);
    EXPECT_EQ(breathing->minimum(), 0);
    EXPECT_EQ(breathing->maximum(), 9);
    const std::int32_t before = Profile().breathingSpeed;
    breathing->setSliderDown(true);
    breathing->setValue(9);
    EXPECT_EQ(Profile().breathingSpeed, before);
    EXPECT_FALSE(ApplyTimerRunning());
    breathing->setSliderDown(false); // the release
    EXPECT_EQ(Profile().breathingSpeed, 9);
    EXPECT_TRUE(ApplyTimerRunning());
    EXPECT_TRUE(OneRequestAfterThePause());
}

TEST_F(LightPageTest, PaletteDragShowsButStoresNothingAndTheReleasePostsAtOnce) {
    Build();
    QWidget* palette = Widget<QWidget>("wireless_light_color_pallet");
    ASSERT_NE(palette, nullptr);
    const std::uint32_t before = Profile().lightColour;
    Profile().lightColourIsDefault = 1;
    // Far right of the hue field at full saturation, well inside the field.
    const QPoint at(palette->width() / 3, 2);
    QTest::mousePress(palette, Qt::LeftButton, {}, at);
    const QPointF to(at + QPoint(10, 0));
    QMouseEvent move(QEvent::MouseMove, to, palette->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(palette, &move);
    auto* paletteControl =
        dynamic_cast<ui::CColorPaletteUI*>(Control("wireless_light_color_pallet"));
    const std::uint32_t dragged = ui::ToStoredColour(paletteControl->GetSelectColor());
    ASSERT_NE(dragged, before);
    EXPECT_EQ(Profile().lightColour, before);
    EXPECT_EQ(Profile().lightColourIsDefault, 1);
    EXPECT_EQ(Text("wireless_r_edit"), QString::number(dragged & 0xFF));
    EXPECT_EQ(Text("wireless_g_edit"), QString::number((dragged >> 8) & 0xFF));
    EXPECT_EQ(Text("wireless_b_edit"), QString::number((dragged >> 16) & 0xFF));
    EXPECT_EQ(Control("wireless_preview_control")->GetBkColor(), ui::ToDisplayColour(dragged));
    EXPECT_TRUE(Requests().empty());

    QTest::mouseRelease(palette, Qt::LeftButton, {}, at + QPoint(10, 0));
    const std::uint32_t released = ui::ToStoredColour(paletteControl->GetSelectColor());
    EXPECT_EQ(Profile().lightColour, released);
    EXPECT_EQ(Profile().lightColourIsDefault, 0);
    EXPECT_EQ(Requests(), OneLightingRequest());
}

TEST_F(LightPageTest, ModesShowTheirGroups) {
    struct Case {
        int mode;
        bool brightness, breathing, colour;
    };
    const Case cases[] = {
        {0, false, false, false},  {1, true, false, true},   {2, false, true, true},
        {3, false, true, false},   {4, false, true, false},  {5, true, false, false},
        {6, false, true, false},   {7, false, true, false},  {8, false, true, false},
        {-1, false, false, false}, {9, false, false, false}, {12, false, false, false},
    };
    Build();
    auto* combo = dynamic_cast<ui::CComboUI*>(Control("wireless_light_mode_combo"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), CWirelessLightUI::kModeCount);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A mode of the list as the user picks it, any other as a foreign file holds it.
        const bool listed = c.mode >= 0 && c.mode < CWirelessLightUI::kModeCount;
        if (listed) {
            PickMode((c.mode + 1) % CWirelessLightUI::kModeCount);
            PickMode(c.mode);
        } else {
            Profile().lightMode = c.mode;
            host.page->RefreshLighting();
        }
        EXPECT_EQ(Shown("wireless_brightness_ver"), c.brightness);
        EXPECT_EQ(Shown("wireless_breath_ver"), c.breathing);
        EXPECT_EQ(Shown("wireless_color_hor"), c.colour);
        // Only breathing breathes; the moving effects have a plain speed.
        if (c.breathing) {
            EXPECT_EQ(Text("light_breathing_caption"), c.mode == 2
                                                           ? QStringLiteral("light_breathing_text")
                                                           : QStringLiteral("light_speed_text"));
        }
        EXPECT_TRUE(Shown("wireless_light_direction"));
        EXPECT_EQ(combo->GetCurSel(), listed ? c.mode : -1);
        EXPECT_EQ(combo->GetToolTip(),
                  listed ? QStringLiteral("wireless_lightmode%1").arg(c.mode + 1) : QString());
    }
}

TEST_F(LightPageTest, EveryModeChangeOfTheUserPostsAtOnce) {
    struct Case {
        int from, to;
    };
    // From the first mode too: the choice must reach the mouse and be saved.
    const Case cases[] = {{3, 5}, {0, 5}, {5, 0}};
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        Profile().lightMode = c.from;
        host.page->RefreshLighting();
        EXPECT_TRUE(Requests().empty());
        PickMode(c.to);
        EXPECT_EQ(Profile().lightMode, c.to);
        EXPECT_EQ(Requests(), OneLightingRequest());
    }
    EXPECT_FALSE(ApplyTimerRunning());
}

TEST_F(LightPageTest, TheMousesModeMovesTheHighlightAndPostsNothing) {
    Profile().lightMode = 1;
    Build();
    host.page->ShowLightingMode(4);
    EXPECT_EQ(dynamic_cast<ui::CComboUI*>(Control("wireless_light_mode_combo"))->GetCurSel(), 4);
    EXPECT_TRUE(Shown("wireless_breath_ver"));
    EXPECT_FALSE(Shown("wireless_color_hor"));
    EXPECT_FALSE(Shown("wireless_brightness_ver"));
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(ApplyTimerRunning());
}

TEST_F(LightPageTest, RefreshShowsTheProfileAndPostsNothing) {
    Build();
    auto* combo = dynamic_cast<ui::CComboUI*>(Control("wireless_light_mode_combo"));
    auto* brightness = dynamic_cast<ui::CSliderUI*>(Control("wireless_brightness_slider"));
    auto* breathing = dynamic_cast<ui::CSliderUI*>(Control("wireless_breathing_slider"));
    auto* forward = dynamic_cast<ui::COptionUI*>(Control("wireless_direction_1"));
    auto* reverse = dynamic_cast<ui::COptionUI*>(Control("wireless_direction_2"));
    ASSERT_TRUE(combo && brightness && breathing && forward && reverse);
    {
        ProfileRecord& p = Profile();
        p.lightMode = 2;
        p.lightBrightness = 3;
        p.breathingSpeed = 6;
        p.lightColour = 0x00336699;
        p.lightDirection = 0;
        p.lightColourIsDefault = 1;
    }
    host.page->RefreshLighting();
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(brightness->GetValue(), 3);
    EXPECT_EQ(breathing->GetValue(), 6);
    EXPECT_EQ(Text("wireless_r_edit"), "153");
    EXPECT_EQ(Text("wireless_g_edit"), "102");
    EXPECT_EQ(Text("wireless_b_edit"), "51");
    EXPECT_EQ(Control("wireless_preview_control")->GetBkColor(), 0xFF996633u);
    EXPECT_TRUE(forward->IsSelected());
    EXPECT_FALSE(reverse->IsSelected());
    EXPECT_EQ(Profile().lightColourIsDefault, 1);

    // Values no page writes: the controls show what they can and nothing breaks.
    {
        ProfileRecord& p = Profile();
        p.lightBrightness = 99;
        p.breathingSpeed = -3;
        p.lightDirection = 5;
    }
    host.page->RefreshLighting();
    EXPECT_EQ(brightness->GetValue(), brightness->GetMaxValue());
    EXPECT_EQ(breathing->GetValue(), 0);
    EXPECT_FALSE(forward->IsSelected());
    EXPECT_FALSE(reverse->IsSelected());
    EXPECT_EQ(Profile().lightBrightness, 99); // showing changes nothing stored
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(ApplyTimerRunning());
}

TEST_F(LightPageTest, DirectionButtonsStoreAndPostAtOnce) {
    Build();
    Click("wireless_direction_1");
    EXPECT_EQ(Profile().lightDirection, 0);
    EXPECT_EQ(Requests(), OneLightingRequest());
    Click("wireless_direction_2");
    EXPECT_EQ(Profile().lightDirection, 1);
    EXPECT_EQ(Requests(), OneLightingRequest());
    EXPECT_TRUE(dynamic_cast<ui::COptionUI*>(Control("wireless_direction_2"))->IsSelected());

    // The synchronise button is there and does nothing.
    const ProfileRecord before = Profile();
    ASSERT_NE(Control("wireless_synchronize_btn"), nullptr);
    host.GetPaintManager().SendNotify(Control("wireless_synchronize_btn"), QStringLiteral("click"));
    EXPECT_EQ(std::memcmp(&before, &Profile(), sizeof before), 0);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(LightPageTest, AHiddenPageIgnoresItsControlsButItsPendingRequestStillGoes) {
    Profile().lightMode = 1;
    Build();
    QTest::keyClick(Widget<QSlider>("wireless_brightness_slider"), Qt::Key_Left);
    ASSERT_TRUE(ApplyTimerRunning());
    // The user moves to another page before the pause is over.
    dynamic_cast<ui::CTabLayoutUI*>(Control("host_tabs"))->SelectItem(1);
    ASSERT_FALSE(host.page->IsVisible());
    const ProfileRecord before = Profile();
    ui::CPaintManagerUI& pm = host.GetPaintManager();
    pm.SendNotify(Control("wireless_color_btn3"), QStringLiteral("click"));
    pm.SendNotify(Control("wireless_direction_1"), QStringLiteral("click"));
    pm.SendNotify(Control("wireless_light_mode_combo"), QStringLiteral("itemselect"), 4, 1);
    pm.SendNotify(Control("wireless_light_color_pallet"), QStringLiteral("colorchangedbuttonup"));
    EXPECT_EQ(std::memcmp(&before, &Profile(), sizeof before), 0);
    EXPECT_TRUE(OneRequestAfterThePause());
}

TEST_F(LightPageTest, WithoutItsSkinThePageIsEmptyAndEverythingIsSkipped) {
    mirab::test::TempDataDir empty;
    Resources().SetResourcePath(QString::fromStdString(empty.Root().string()));
    Build();
    EXPECT_EQ(host.page->GetCount(), 0);
    const ProfileRecord before = Profile();
    host.page->ShowLightingMode(3);
    host.page->RefreshLighting();
    host.GetPaintManager().SendNotify(host.page, QStringLiteral("click"));
    EXPECT_EQ(std::memcmp(&before, &Profile(), sizeof before), 0);
    EXPECT_TRUE(Requests().empty());
}

} // namespace
} // namespace mirab::pages::test
