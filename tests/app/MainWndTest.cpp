#include "AppFixture.h"

#include "app/AppMessages.h"
#include "device/DeviceMessages.h"
#include "platform/Message.h"
#include "ui/ContainerUI.h"
#include "ui/MenuWnd.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace mirab::app::test {
namespace {

const QString kNotice = QStringLiteral("DPIWnd");
const QString kMessage = QStringLiteral("MsgWnd");

TEST_F(AppTest, StartsFromItsSkinWithTitleAndSavedDefaults) {
    Start(1);
    EXPECT_EQ(main->GetWidget()->windowTitle(), QStringLiteral("MIRAB Wireless Mouse"));
    EXPECT_EQ(main->GetWindowRect().size(), QSize(800, 572));
    EXPECT_EQ(main->Page().deviceShown(), 1);
    ASSERT_TRUE(WaitUntil([&] { return main->devicePresent() == 1; }));
    EXPECT_EQ(std::filesystem::file_size(dir.SettingsFile()), 164364u);
    // The pages got their links before they were asked to show anything.
    ASSERT_NE(main->buttonPage, nullptr);
    EXPECT_EQ(main->buttonPage->links.macroLibrary, &main->Macros());
    // Not the page shown first: it is built, and shows the settings, once the start is over.
    EXPECT_EQ(main->buttonPage->refreshed, 24);
    EXPECT_EQ(main->buttonPage->comboRefreshed, 1);
    EXPECT_EQ(main->macroPage->rebuilt, 1);
}

// The skin's page elements are matched without regard to letter case.
TEST(MainWndFactory, MakesTheButtonPageForItsElementInAnyCase) {
    CMainWnd main;
    for (const char* name : {"WirelessButton", "wirelessbutton", "WIRELESSBUTTON"}) {
        ui::CControlUI* page = main.CreateControl(QString::fromLatin1(name));
        ASSERT_NE(page, nullptr) << name;
        EXPECT_EQ(page->GetClass(), QStringLiteral("WirelessButtonUI"));
        EXPECT_NE(dynamic_cast<pages::IButtonPage*>(page), nullptr);
        delete page->GetWidget(); // the control goes with its widget
    }
    EXPECT_EQ(main.CreateControl(QStringLiteral("WirelessButtons")), nullptr);
}

struct NoticeCase {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    const char* text;
};

TEST_F(AppTest, NoticeTexts) {
    Start(1);
    for (const NoticeCase& c : {NoticeCase{device::kDpiNoticeMessage, 0, 16, "DPI :1600"},
                                NoticeCase{device::kDpiNoticeMessage, 2, 8, "DPI :800"},
                                NoticeCase{device::kDpiNoticeMessage, 3, 16, "DPI :"},
                                NoticeCase{device::kProfileNoticeMessage, 0, 2, "Profile 3"},
                                NoticeCase{device::kProfileNoticeMessage, 1, 2, "Profile"}}) {
        main->SendMessage(c.message, c.wParam, c.lParam);
        ASSERT_TRUE(WaitUntil([] { return TopLevel(kNotice) != nullptr; })) << c.text;
        EXPECT_EQ(LabelText(TopLevel(kNotice), "dpi_label"), QString::fromLatin1(c.text));
    }
}

TEST_F(AppTest, QuickChangesUpdateOneNoticeThatTheTimerCloses) {
    Start(1);
    main->SendMessage(device::kDpiNoticeMessage, 0, 8);
    ASSERT_TRUE(WaitUntil([] { return TopLevel(kNotice) != nullptr; }));
    QWidget* first = TopLevel(kNotice);
    main->SendMessage(device::kDpiNoticeMessage, 0, 32);
    QCoreApplication::processEvents();
    EXPECT_EQ(CountTopLevels(kNotice), 1);
    EXPECT_EQ(TopLevel(kNotice), first);
    EXPECT_EQ(LabelText(first, "dpi_label"), QStringLiteral("DPI :3200"));
    EXPECT_FALSE(first->isActiveWindow());

    main->SendMessage(platform::kTimerMessage, kNoticeTimer, 0);
    EXPECT_TRUE(WaitUntil([] { return TopLevel(kNotice) == nullptr; }));
}

TEST_F(AppTest, ExitButtonOnlyHidesAndTheMenuExitEndsTheWindow) {
    Start(1);
    main->ShowWindow(true);
    Click("exit_btn");
    EXPECT_FALSE(main->IsVisible());
    EXPECT_TRUE(main->IsWindow());

    // The program's own loop runs until the menu's "exit" ends it, with code 0.
    auto* command = new ui::MenuCommand{QStringLiteral("exit"), QString(), QString()};
    main->PostMessage(ui::kMenuCommandMessage, reinterpret_cast<std::uintptr_t>(command), 0);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(main->IsWindow());
}

// Alt+F4 or the desktop's close button: hidden, as by "exit_btn"; the program runs on.
TEST_F(AppTest, TheDesktopsCloseOnlyHides) {
    Start(1);
    main->ShowWindow(true);
    EXPECT_FALSE(main->GetWidget()->close()) << "the close request is refused";
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(main->IsVisible());
    EXPECT_TRUE(main->IsWindow());
    main->SendMessage(kShowInstanceMessage);
    EXPECT_TRUE(main->IsVisible());
}

// The mouse going while the about window is open: the main window hides and takes its
// dialog along, so no window is left that belongs to nothing on the screen.
TEST_F(AppTest, LastLinkDownClosesTheOpenDialog) {
    Start(1);
    main->ShowWindow(true);
    ASSERT_TRUE(WaitUntil([&] { return main->devicePresent() == 1; }));
    const QString about = QStringLiteral("AboutWnd");
    bool opened = false;
    QTimer::singleShot(20, [&] {
        opened = TopLevel(about) != nullptr;
        drivers.PostArrival(1, 0);
    });
    bool rescued = false;
    // A timer of the test's own: it must not fire into a later test.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        if (QWidget* left = TopLevel(about)) {
            rescued = true;
            left->findChild<QWidget*>("exit")->setFocus();
            QMetaObject::invokeMethod(left->findChild<QObject*>("exit"), "click");
        }
    });
    rescue.start(8000);
    Click("main_menu_btn"); // returns once the about window has closed
    EXPECT_TRUE(opened);
    EXPECT_FALSE(rescued) << "the about window stayed open";
    EXPECT_EQ(main->devicePresent(), 0);
    EXPECT_FALSE(main->IsVisible());
}

// Side-bar texts are shown whole: a label either fits on its line or wraps.
TEST_F(AppTest, SideBarTextsAreNotCut) {
    Start(1);
    main->ShowWindow(true);
    QWidget* side = Control("side_bar")->GetWidget();
    QCoreApplication::processEvents();
    int checked = 0;
    for (QLabel* label : side->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) {
            continue;
        }
        ++checked;
        const QString name = label->objectName();
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name.toStdString();
        } else {
            EXPECT_GE(label->width(), label->sizeHint().width()) << name.toStdString();
        }
    }
    for (QPushButton* button : side->findChildren<QPushButton*>()) {
        EXPECT_GE(button->width(), button->sizeHint().width())
            << button->objectName().toStdString();
    }
    EXPECT_GE(checked, 3) << "the sleep note, the captions";
}

// With no mouse, every way of asking for the window warns, and never twice at once.
TEST_F(AppTest, WithoutAMouseRequestsWarnOnce) {
    Start(0);
    main->ShowWindow(false); // as the program starts without a link
    EXPECT_EQ(main->devicePresent(), 0);
    int seen = 0;
    int inside = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        QWidget* warning = TopLevel(kMessage);
        if (!warning) {
            return;
        }
        ++seen;
        EXPECT_EQ(LabelText(warning, "warning"), QStringLiteral("No mouse found. Plug in the "
                                                                "receiver or the charging cable."));
        // A second request while the warning is open changes nothing.
        main->SendMessage(kShowInstanceMessage);
        main->SendMessage(ui::kTrayMessage, 0, ui::kTrayLeftButtonUp);
        inside = CountTopLevels(kMessage);
        warning->close();
    });
    probe.start(20);
    main->SendMessage(kShowInstanceMessage);
    auto* configuration =
        new ui::MenuCommand{QStringLiteral("Configuration"), QString(), QString()};
    main->SendMessage(ui::kMenuCommandMessage, reinterpret_cast<std::uintptr_t>(configuration));
    main->SendMessage(ui::kTrayMessage, 0, ui::kTrayLeftButtonUp);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(inside, 1);
    EXPECT_FALSE(main->IsVisible());
}

// The worker or a driver may post after the window has gone; nothing may reach the
// controls that went with it.
TEST_F(AppTest, MessagesAfterTheWindowIsGoneAreDropped) {
    Start(1);
    main->DestroyWindow();
    ASSERT_TRUE(WaitUntil([&] { return !main->IsWindow(); }));
    main->PostMessage(device::kApplyRingMessage, 1);
    main->PostMessage(device::kLinkChangedMessage);
    drivers.PostStatus(1, 0x40000701);
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(main->IsWindow());
}

TEST_F(AppTest, LastLinkDownHidesAndArrivalDoesNotShow) {
    Start(1);
    main->ShowWindow(true);
    ASSERT_TRUE(WaitUntil([&] { return main->devicePresent() == 1; }));
    auto* deviceTabs = dynamic_cast<ui::CTabLayoutUI*>(Control("device_tab_switch"));
    ASSERT_NE(deviceTabs, nullptr);

    drivers.PostArrival(1, 0);
    ASSERT_TRUE(WaitUntil([&] { return main->devicePresent() == 0; }));
    EXPECT_FALSE(main->IsVisible());
    EXPECT_EQ(deviceTabs->GetCurSel(), -1);

    drivers.PostArrival(1, 1);
    ASSERT_TRUE(WaitUntil([&] { return main->devicePresent() == 1; }));
    EXPECT_EQ(deviceTabs->GetCurSel(), 0);
    EXPECT_FALSE(main->IsVisible());
}

// Message 1034 goes to whoever set its byte; the button page only while it edits a button.
TEST_F(AppTest, HookEventsFollowTheCaptureFlags) {
    Start(1);
    auto post = [&](std::array<std::uint8_t, 4> flags, std::uintptr_t code, std::intptr_t flag) {
        main->HookCaptureFlags() = flags;
        main->GetHWND()->Post(kHookEventMessage, code, flag);
        QCoreApplication::processEvents();
    };
    post({1, 0, 0, 0}, 0x41, 0); // no button selected: dropped
    EXPECT_TRUE(main->buttonPage->captured.empty());
    main->buttonPage->selected = 3;
    post({1, 0, 0, 0}, 0x42, 0);
    post({0, 1, 0, 0}, 0x201, 0);
    post({0, 0, 1, 0}, 0x43, 1);
    post({0, 0, 0, 0}, 0x44, 0);
    EXPECT_EQ(main->buttonPage->captured, (std::vector<std::uintptr_t>{0x42}));
    EXPECT_EQ(main->macroPage->recorded,
              (std::vector<std::pair<std::uintptr_t, std::intptr_t>>{{0x201, 0}}));
    EXPECT_EQ(main->macroPage->actionKeys, (std::vector<std::uintptr_t>{0x43}));
}

TEST(MainWndFactory, MakesTheDpiPageForItsElementNameInAnyLetterCase) {
    CMainWnd window;
    for (const char* name : {"WirelessDPI", "wirelessdpi", "WIRELESSdpi"}) {
        ui::CControlUI* control = window.CreateControl(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->GetInterface(QStringLiteral("WirelessDPI")), control) << name;
        EXPECT_NE(dynamic_cast<pages::IDpiPage*>(control), nullptr) << name;
        delete control->GetWidget();
    }
    EXPECT_EQ(window.CreateControl(QStringLiteral("WirelessDPIX")), nullptr);
}

TEST_F(AppTest, TheDpiPageShowsTheLoadedSettings) {
    Start(1);
    EXPECT_EQ(Control("wireless_dpi_tab")->GetClass(), QStringLiteral("WirelessDPIUI"));
    EXPECT_EQ(Control("wireless_dpi_value_5")->GetText(), QStringLiteral("12000"));
    EXPECT_EQ(Control("wireless_dpi_color1")->GetBkColor(), 0xFFFF0000u);
}

// The links' start may be over before the program says whether to show the window.
TEST_F(AppTest, AskedToShowAfterTheStartFoundTheMouseTheWindowShows) {
    Start(1);
    main->ShowWindow(false);
    main->ShowOnceLinked(true);
    EXPECT_TRUE(main->GetWidget()->isVisible());
}

} // namespace
} // namespace mirab::app::test
