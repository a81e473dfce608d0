#include "QtWait.h"
#include "TempDataDir.h"

#include "device/DeviceMessages.h"
#include "device/SharedSettings.h"
#include "model/FactoryDefaults.h"
#include "pages/WirelessDPIUI.h"
#include "platform/WindowHandle.h"
#include "ui/UILib.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

namespace mirab::pages::test {
namespace {

using mirab::test::WaitUntil;

constexpr int kProfile = 3; // the current profile of every test

// A window that holds the DPI page, made by its factory as the main window makes it.
class DpiHost : public ui::WindowImplBase {
public:
    QString GetWindowClassName() const override { return QStringLiteral("DpiHost"); }
    QString GetSkinFile() override { return QStringLiteral(MIRAB_PAGES_TEST_SKINS "/dpihost.xml"); }
    ui::CControlUI* CreateControl(const QString& name) override {
        return name == QStringLiteral("WirelessDPI") ? new CWirelessDPIUI : nullptr;
    }
};

struct Post {
    std::uintptr_t code;
    std::intptr_t profile;
    bool operator==(const Post&) const = default;
};

void PrintTo(const Post& p, std::ostream* os) {
    *os << "{code " << p.code << ", profile " << p.profile << '}';
}

QWidget* TopLevel(const QString& className) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == className && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

void ClickChild(QWidget* window, const char* name) {
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

class DpiPageTest : public testing::Test {
protected:
    DpiPageTest() {
        ui::CResourceManager::Instance().LoadLanguage();
        {
            auto block = settings.Lock();
            ApplyFactoryDefaults(*block);
            block->currentProfile = kProfile;
        }
        owner.SetHandler([this](const platform::Message& m) {
            if (m.id == device::kAppRequestMessage) {
                posts.push_back({m.wParam, m.lParam});
            }
        });
        host.Create(nullptr, QString(), ui::kDialogStyle, 0, 100, 100, 600, 480);
        page = dynamic_cast<CWirelessDPIUI*>(Control("wireless_dpi_tab"));
        if (page) {
            page->SetLinks({&settings, nullptr, &owner, nullptr, nullptr});
            page->RefreshDpiPage();
        }
        Posts();
        posts.clear();
    }

    void SetUp() override { ASSERT_NE(page, nullptr); }

    ui::CControlUI* Control(const QString& name) {
        return host.GetPaintManager().FindControl(name);
    }
    template <typename Widget> Widget* Widgets(const QString& name) {
        ui::CControlUI* control = Control(name);
        return control ? qobject_cast<Widget*>(control->GetWidget()) : nullptr;
    }
    QSlider* Slider(int level) {
        return Widgets<QSlider>(QString("wireless_dpi%1_slider").arg(level));
    }
    ui::CControlUI* ValueLabel(int level) {
        return Control(QString("wireless_dpi_value_%1").arg(level));
    }

    // As the user drags the thumb of a level's slider to value, releasing it or not.
    void Drag(int level, int value, bool release = true) {
        QSlider* slider = Slider(level);
        slider->setSliderDown(true);
        slider->setSliderPosition(value);
        if (release) {
            slider->setSliderDown(false);
        }
    }

    std::vector<Post> Posts() {
        owner.DrainPending();
        return posts;
    }
    // Lets the page's timers run for ms, then returns what it posted.
    std::vector<Post> PostsAfter(int ms) {
        QElapsedTimer clock;
        clock.start();
        WaitUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
        return Posts();
    }
    ProfileRecord Profile() { return settings.Lock()->profiles[kProfile]; }

    device::SharedSettings settings;
    platform::WindowHandle owner;
    std::vector<Post> posts;
    DpiHost host;
    CWirelessDPIUI* page = nullptr;
};

TEST_F(DpiPageTest, AnswersForItsElementName) {
    EXPECT_EQ(page->GetClass(), QStringLiteral("WirelessDPIUI"));
    EXPECT_EQ(page->GetInterface(QStringLiteral("WirelessDPI")), page);
    EXPECT_EQ(page->GetInterface(QStringLiteral("Container")), page);
    EXPECT_EQ(page->GetInterface(QStringLiteral("WirelessLight")), nullptr);
}

TEST_F(DpiPageTest, RefreshShowsTheProfileAndMarksTheActiveLevel) {
    {
        auto block = settings.Lock();
        ProfileRecord& p = block->profiles[kProfile];
        p.currentDpiLevel = 4;
        p.dpiValues[2] = 99;
        p.dpiColours[6] = 0x000080FF;
        p.pollingRateIndex = 1;
    }
    page->RefreshDpiPage();
    for (int n = 1; n <= 8; ++n) {
        auto* button = dynamic_cast<ui::COptionUI*>(Control(QString("wireless_dpi_btn_%1").arg(n)));
        ASSERT_NE(button, nullptr) << n;
        EXPECT_EQ(button->IsSelected(), n == 5) << n;
        EXPECT_EQ(ValueLabel(n)->GetTextColor(), n == 5 ? 0xFFF08300u : 0xFFFFFFFFu) << n;
        EXPECT_EQ(Slider(n)->value(), Profile().dpiValues[n - 1]) << n;
    }
    EXPECT_EQ(ValueLabel(3)->GetText(), QStringLiteral("9900"));
    EXPECT_EQ(ValueLabel(5)->GetText(), QStringLiteral("12000")); // factory value 100
    EXPECT_EQ(Control("wireless_dpi_color7")->GetBkColor(), 0xFFFF8000u);
    EXPECT_EQ(Widgets<QComboBox>("wireless_polling_rate_combo")->currentIndex(), 1);
    // Selecting the level and the entry raises their notifications, as a user's choice does.
    EXPECT_EQ(Posts(), (std::vector<Post>{{2, kProfile}, {4, kProfile}}));
}

// The mouse stores its own polling value unchanged; one the list lacks selects nothing.
TEST_F(DpiPageTest, RefreshSelectsThePollingEntryOrNoneForValuesTheListLacks) {
    auto* combo = dynamic_cast<ui::CComboUI*>(Control("wireless_polling_rate_combo"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 4);
    for (const std::int32_t index : {-1, 4, 7, 8, 0x7FFFFFFF}) {
        settings.Lock()->profiles[kProfile].pollingRateIndex = index;
        page->RefreshDpiPage();
        EXPECT_EQ(combo->GetCurSel(), -1) << index;
        EXPECT_EQ(Profile().pollingRateIndex, index) << "the stored value stays";
    }
    EXPECT_TRUE(Posts().empty());
    settings.Lock()->profiles[kProfile].pollingRateIndex = 3;
    page->RefreshDpiPage();
    EXPECT_EQ(combo->GetCurSel(), 3);
}

TEST_F(DpiPageTest, SliderValuesShowAsTheyAreStored) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{100, "12000"}, {99, "9900"}, {1, "100"}, {50, "5000"}};
    for (const auto& c : cases) {
        Drag(2, c.value);
        EXPECT_EQ(Profile().dpiValues[1], c.value);
        EXPECT_EQ(ValueLabel(2)->GetText(), QString::fromLatin1(c.text)) << c.value;
    }
    EXPECT_GE(Slider(2)->minimum(), 1);
    EXPECT_LE(Slider(2)->maximum(), 101);
}

TEST_F(DpiPageTest, ReleasesWithinTheDelaySendOneRequestAfterTheLast) {
    Drag(1, 20);
    PostsAfter(250);
    Drag(4, 70);
    QElapsedTimer sinceLast;
    sinceLast.start();
    ASSERT_TRUE(WaitUntil([&] { return !Posts().empty(); }));
    EXPECT_GE(sinceLast.elapsed(), 450); // the timer's coarse tolerance
    EXPECT_EQ(PostsAfter(700), (std::vector<Post>{{2, kProfile}}));
    EXPECT_EQ(Profile().dpiValues[0], 20);
    EXPECT_EQ(Profile().dpiValues[3], 70);
}

TEST_F(DpiPageTest, DraggingWithoutReleaseStoresAndShowsButSendsNothing) {
    Drag(6, 77, false);
    EXPECT_EQ(Profile().dpiValues[5], 77);
    EXPECT_EQ(ValueLabel(6)->GetText(), QStringLiteral("7700"));
    EXPECT_TRUE(PostsAfter(700).empty());
}

// Turning to another page right after a release must not keep the change from the mouse.
TEST_F(DpiPageTest, APendingSliderRequestGoesOutAfterThePageWasHidden) {
    Drag(3, 42);
    page->SetVisible(false);
    EXPECT_EQ(PostsAfter(800), (std::vector<Post>{{2, kProfile}}));
}

// A profile switch within the pause must not send another profile's levels instead.
TEST_F(DpiPageTest, APendingSliderRequestGoesToTheProfileItWasMadeIn) {
    Drag(3, 42);
    settings.Lock()->currentProfile = 1;
    page->RefreshDpiPage();
    Posts();
    posts.clear();
    EXPECT_EQ(PostsAfter(800), (std::vector<Post>{{2, kProfile}}));
    EXPECT_EQ(settings.Lock()->profiles[kProfile].dpiValues[2], 42);

    Drag(2, 30);
    settings.Lock()->currentProfile = kProfile;
    page->RefreshDpiPage();
    Posts();
    posts.clear();
    Drag(5, 60);
    EXPECT_EQ(Posts(), (std::vector<Post>{{2, 1}})) << "the other profile's release goes at once";
    EXPECT_EQ(PostsAfter(800), (std::vector<Post>{{2, 1}, {2, kProfile}}));
}

TEST_F(DpiPageTest, ClickingALevelMakesItActiveAndSendsTheDpiSettings) {
    Widgets<QAbstractButton>("wireless_dpi_btn_3")->click();
    EXPECT_EQ(Profile().currentDpiLevel, 2);
    EXPECT_EQ(ValueLabel(3)->GetTextColor(), 0xFFF08300u);
    EXPECT_EQ(ValueLabel(1)->GetTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(Posts(), (std::vector<Post>{{2, kProfile}}));
}

TEST_F(DpiPageTest, ChoosingThePollingRateStoresTheEntryAndSendsIt) {
    QComboBox* combo = Widgets<QComboBox>("wireless_polling_rate_combo");
    ASSERT_NE(combo, nullptr);
    for (const int entry : {0, 3, 2}) {
        combo->setCurrentIndex(entry);
        emit combo->activated(entry); // as the user's pick in the drop-down
        EXPECT_EQ(Profile().pollingRateIndex, entry);
    }
    EXPECT_EQ(Posts(), (std::vector<Post>{{4, kProfile}, {4, kProfile}, {4, kProfile}}));
}

TEST_F(DpiPageTest, AReportedLevelMovesTheHighlightAndSendsNothing) {
    const ProfileRecord before = Profile();
    page->ShowCurrentDpiLevel(6);
    for (int n = 1; n <= 8; ++n) {
        auto* button = dynamic_cast<ui::COptionUI*>(Control(QString("wireless_dpi_btn_%1").arg(n)));
        EXPECT_EQ(button->IsSelected(), n == 7) << n;
        EXPECT_EQ(ValueLabel(n)->GetTextColor(), n == 7 ? 0xFFF08300u : 0xFFFFFFFFu) << n;
    }
    EXPECT_EQ(Profile().currentDpiLevel, before.currentDpiLevel) << "the model is not touched";
    EXPECT_TRUE(PostsAfter(100).empty());
}

TEST_F(DpiPageTest, WhileHiddenUserActionsChangeNothing) {
    page->SetVisible(false);
    const ProfileRecord before = Profile();
    Drag(2, 33);
    Widgets<QAbstractButton>("wireless_dpi_btn_4")->click();
    QComboBox* combo = Widgets<QComboBox>("wireless_polling_rate_combo");
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    bool pickerOpened = false; // and closed again, so that a fault cannot hang the test
    QTimer::singleShot(100, [&] {
        if (QWidget* picker = TopLevel(QStringLiteral("DpiColorWnd"))) {
            pickerOpened = true;
            picker->close();
        }
    });
    Widgets<QAbstractButton>("wireless_dpi_color2")->click();
    PostsAfter(200);
    EXPECT_FALSE(pickerOpened);
    EXPECT_EQ(std::memcmp(&before, &settings.Lock()->profiles[kProfile], sizeof before), 0);
    EXPECT_TRUE(PostsAfter(700).empty());
}

// Opens the picker from a swatch; once it is up, answer runs on it and returns whether
// the picker's top left was where it should be.
class SwatchTest : public DpiPageTest {
protected:
    void Pick(int level, const std::function<void(QWidget*)>& answer) {
        QTimer::singleShot(30, [&] {
            QWidget* picker = TopLevel(QStringLiteral("DpiColorWnd"));
            ASSERT_NE(picker, nullptr);
            openedAt = picker->pos();
            answer(picker);
        });
        Widgets<QAbstractButton>(QString("wireless_dpi_color%1").arg(level))->click();
    }
    QPoint Expected(int level) {
        QWidget* window = host.GetWidget();
        return CWirelessDPIUI::PickerPosition(
            host.GetWindowRect(), Control(QString("wireless_dpi_color%1").arg(level))->GetPos(),
            window->screen()->availableGeometry());
    }
    QPoint openedAt;
};

void PickPureGreen(QWidget* picker) {
    QWidget* paletteWidget = picker->findChild<QWidget*>(QStringLiteral("ColorPallet"));
    auto* palette = dynamic_cast<ui::CColorPaletteUI*>(ui::CControlUI::FromWidget(paletteWidget));
    ASSERT_NE(palette, nullptr);
    palette->SetSelectColor(0xFF00FF00);
    palette->GetManager()->SendNotify(palette, QStringLiteral("colorchangedbuttonup"));
    ClickChild(picker, "confirm_btn");
}

TEST_F(SwatchTest, AConfirmedPickStoresTheColourAndSendsTheDpiSettings) {
    Pick(3, PickPureGreen);
    EXPECT_EQ(openedAt, Expected(3));
    EXPECT_EQ(Profile().dpiColours[2], 0x0000FF00u);
    EXPECT_EQ(Control("wireless_dpi_color3")->GetBkColor(), 0xFF00FF00u);
    EXPECT_EQ(Posts(), (std::vector<Post>{{2, kProfile}}));
}

TEST_F(SwatchTest, ACancelledOrClosedPickerChangesNothing) {
    const std::uint32_t before = Profile().dpiColours[4];
    Pick(5, [](QWidget* picker) {
        ClickChild(picker, "mouse_dpi_color_11");
        ClickChild(picker, "cancel_btn");
    });
    Pick(5, [](QWidget* picker) { picker->close(); });
    EXPECT_EQ(Profile().dpiColours[4], before);
    EXPECT_EQ(Control("wireless_dpi_color5")->GetBkColor(), ui::ToDisplayColour(before));
    EXPECT_TRUE(Posts().empty());
}

// The pick belongs to the profile whose swatch was clicked, even when the mouse switched
// profiles while the picker was open.
TEST_F(SwatchTest, APickGoesToTheProfileItWasOpenedFor) {
    Pick(1, [this](QWidget* picker) {
        settings.Lock()->currentProfile = 0;
        PickPureGreen(picker);
    });
    EXPECT_EQ(Profile().dpiColours[0], 0x0000FF00u);
    EXPECT_EQ(settings.Lock()->profiles[0].dpiColours[0], 0x000000FFu);
    EXPECT_EQ(Posts(), (std::vector<Post>{{2, kProfile}}));
}

TEST(PickerPosition, OpensLeftOfAndBelowTheSwatchInsideTheWorkArea) {
    const QRect work(0, 0, 1920, 1040);
    const struct {
        const char* name;
        QRect window;
        QRect swatch;
        QPoint expected;
    } cases[] = {
        {"plain", {500, 200, 800, 572}, {700, 150, 34, 22}, {1060, 372}},
        {"left edge", {0, 200, 800, 572}, {100, 150, 34, 22}, {0, 372}},
        {"bottom edge", {500, 700, 800, 572}, {700, 300, 34, 22}, {1060, 860}},
        {"right edge", {1700, 200, 800, 572}, {700, 150, 34, 22}, {1670, 372}},
        {"above the top", {500, -500, 800, 572}, {700, 150, 34, 22}, {1060, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CWirelessDPIUI::PickerPosition(c.window, c.swatch, work), c.expected) << c.name;
    }
}

// The desktop's mouse settings stand for the system's control panel.
class MouseSettingsTest : public DpiPageTest {
protected:
    MouseSettingsTest() : path_(qgetenv("PATH")), desktop_(qgetenv("XDG_CURRENT_DESKTOP")) {
        qputenv("PATH", QByteArray::fromStdString(bin.Root().string()));
        qunsetenv("XDG_CURRENT_DESKTOP");
    }
    ~MouseSettingsTest() override {
        qputenv("PATH", path_);
        qputenv("XDG_CURRENT_DESKTOP", desktop_);
    }
    mirab::test::TempDataDir bin;

private:
    QByteArray path_;
    QByteArray desktop_;
};

TEST_F(MouseSettingsTest, StartsTheDesktopsProgramWithItsFixedArguments) {
    const auto ran = bin.Root() / "ran";
    const auto program = bin.Root() / "gnome-control-center";
    std::ofstream(program) << "#!/bin/sh\necho \"$#:$1\" > '" << ran.string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    Widgets<QAbstractButton>("mouse_attibute_btn")->click();
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(ran); }));
    std::string line;
    ASSERT_TRUE(WaitUntil([&] {
        std::ifstream(ran) >> line;
        return !line.empty();
    }));
    EXPECT_EQ(line, "1:mouse");
    EXPECT_EQ(TopLevel(QStringLiteral("MsgWnd")), nullptr);
    EXPECT_TRUE(Posts().empty());
}

TEST_F(MouseSettingsTest, WithoutOneTheMessageWindowSaysSo) {
    QString shown;
    QTimer::singleShot(30, [&] {
        QWidget* message = TopLevel(QStringLiteral("MsgWnd"));
        ASSERT_NE(message, nullptr);
        for (const QLabel* label : message->findChildren<QLabel*>()) {
            shown += label->text();
        }
        ClickChild(message, "confirm_btn");
    });
    Widgets<QAbstractButton>("mouse_attibute_btn")->click();
    EXPECT_TRUE(shown.contains(QStringLiteral("No mouse settings"))) << shown.toStdString();
    EXPECT_TRUE(Posts().empty());
}

} // namespace
} // namespace mirab::pages::test
