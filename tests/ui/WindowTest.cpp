// Windows: messages, timers, modal runs, destruction order, menu and tray.
#include "UiFixture.h"

#include "platform/Message.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <thread>

namespace mirab::ui::test {
namespace {

// Records what the window layer delivers, so that a test can compare it afterwards. The skin file
// is chosen per window, and the two overrides at the end log the order in which the window goes
// away.
class MsgWnd : public WindowImplBase {
public:
    explicit MsgWnd(QString skinFile = QStringLiteral("menu.xml")) : skin(std::move(skinFile)) {}
    QString GetWindowClassName() const override { return QStringLiteral("MsgTestWnd"); }
    QString GetSkinFile() override { return skin; }
    std::intptr_t HandleCustomMessage(std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam,
                                      bool& handled) override {
        // Messages and thread ids are pushed together, so entry i of one belongs to entry i of the
        // other.
        messages.push_back({id, wParam, lParam});
        onThread.push_back(std::this_thread::get_id());
        handled = true;
        if (id == kMenuCommandMessage) {
            // The message carries only a key in wParam; the command behind it is taken here, while
            // the message is handled, and kept for the test to read.
            command = *TakeMenuCommand(wParam);
        }
        return 0;
    }
    // The two buttons close with different results, 1 and 0, which ShowModal hands back to its
    // caller.
    void OnClick(TNotifyUI& msg) override {
        if (msg.pSender->GetName() == "configuration") {
            Close(1);
        } else if (msg.pSender->GetName() == "exit") {
            Close(0);
        }
    }
    void OnDestroy() override { order.push_back("destroy"); }
    void OnFinalMessage() override { order.push_back("final"); }

    QString skin;
    std::vector<platform::Message> messages;
    std::vector<std::thread::id> onThread;
    std::vector<std::string> order;
    MenuCommand command;
};

// Compares field by field; all three must match.
bool SameMessage(const platform::Message& a, const platform::Message& b) {
    return a.id == b.id && a.wParam == b.wParam && a.lParam == b.lParam;
}

class WindowTest : public testing::Test {
protected:
    // A fixture object is built for each test, so the test skins are in place before the body runs
    // and the previous path returns after it, even when an ASSERT ends the body early.
    ResourceFolder folder{TestSkinFolder()};
};

TEST_F(WindowTest, MessagesPostedFromAnyThreadArriveInOrderOnTheUiThread) {
    MsgWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "", kWsPopup, 0));
    std::thread worker([&] {
        for (std::uintptr_t i = 0; i < 50; ++i) {
            // Each message carries its own number twice, once negated: i = 3 is posted as {1333,
            // 3, -3}. A lost, swapped or sign-damaged message therefore shows up at its index.
            wnd.PostMessage(1333, i, -static_cast<std::intptr_t>(i));
        }
    });
    // Joining first means that all 50 worker messages are posted before the next one, which must
    // then land at index 50.
    worker.join();
    // Through the C view, as the driver libraries post.
    const MirabWindowHandle* c = wnd.GetHWND()->CHandle();
    c->post(c->context, 1329, 0x1000, 3);
    ASSERT_TRUE(WaitUntil([&] { return wnd.messages.size() == 51; }));
    for (std::uintptr_t i = 0; i < 50; ++i) {
        EXPECT_TRUE(SameMessage(wnd.messages[i], {1333, i, -static_cast<std::intptr_t>(i)}));
    }
    EXPECT_TRUE(SameMessage(wnd.messages[50], {1329, 0x1000, 3}));
    for (const auto id : wnd.onThread) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
    // No wait here: the handler has to have run by the time SendMessage returns, and the 0 is the
    // handler's own return value.
    EXPECT_EQ(wnd.SendMessage(5121), 0);
    EXPECT_TRUE(SameMessage(wnd.messages.back(), {5121, 0, 0})) << "sent messages run at once";
}

TEST_F(WindowTest, WindowTimersArriveAsMessage275) {
    MsgWnd wnd;
    EXPECT_FALSE(wnd.SetTimer(52, 10)) << "no window, no timer";
    ASSERT_TRUE(wnd.Create(nullptr, "", kWsPopup, 0));
    ASSERT_TRUE(wnd.SetTimer(52, 20));
    ASSERT_TRUE(WaitUntil([&] { return !wnd.messages.empty(); }));
    // The timer id travels in wParam, and lParam stays 0.
    EXPECT_TRUE(SameMessage(wnd.messages.front(), {platform::kTimerMessage, 52, 0}));
    wnd.KillTimer(52);
    // Ticks recorded before the kill are dropped, so anything seen in the next 100 ms, five
    // periods of the 20 ms timer, would come from a timer still running.
    wnd.messages.clear();
    EXPECT_FALSE(WaitUntil([&] { return !wnd.messages.empty(); }, 100));
}

TEST_F(WindowTest, ShowModalReturnsTheCloseResultAndKeepsMessagesFlowing) {
    // Each round uses a fresh window, because closing the modal run also destroys it.
    for (const auto& [button, result] : {std::pair{"configuration", 1}, std::pair{"exit", 0}}) {
        MsgWnd wnd;
        ASSERT_TRUE(wnd.Create(nullptr, "", kDialogStyle, kWsExToolWindow));
        wnd.CenterWindow();
        wnd.PostMessage(1129, 0, 16);
        // The click has to be queued before ShowModal, which returns only after the window closes.
        // For "configuration" it goes through OnClick to Close(1), so ShowModal gives 1.
        QTimer::singleShot(50, [&wnd, name = button] {
            qobject_cast<QAbstractButton*>(wnd.GetPaintManager().FindControl(name)->GetWidget())
                ->click();
        });
        EXPECT_EQ(wnd.ShowModal(), result);
        EXPECT_FALSE(wnd.IsWindow());
        // At least the posted message and the destroy message; the checks on front and back rely
        // on neither being missing.
        ASSERT_GE(wnd.messages.size(), 2u);
        EXPECT_TRUE(SameMessage(wnd.messages.front(), {1129, 0, 16}))
            << "the modal loop dispatches posted messages";
        EXPECT_TRUE(SameMessage(wnd.messages.back(), {kDestroyMessage, 0, 0}));
        EXPECT_EQ(wnd.order, (std::vector<std::string>{"destroy", "final"}));
    }
}

TEST_F(WindowTest, CloseDestroysOnceBackInTheLoop) {
    MsgWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "", kDialogStyle, 0));
    wnd.Close(0);
    // Close hides the window at once but leaves it existing: neither destroy callback has run
    // until the event loop gets its turn below.
    EXPECT_FALSE(wnd.GetWidget()->isVisible());
    EXPECT_TRUE(wnd.order.empty());
    ASSERT_TRUE(WaitUntil([&] { return !wnd.IsWindow(); }));
    EXPECT_EQ(wnd.order, (std::vector<std::string>{"destroy", "final"}));
    // With the window gone there is nothing to run, and -1 sets this apart from the close results
    // 0 and 1.
    EXPECT_EQ(wnd.ShowModal(), -1);
    EXPECT_TRUE(wnd.Create(nullptr, "", kDialogStyle, 0)) << "a window can be made again";
}

TEST_F(WindowTest, MissingOrBrokenSkinGivesAnEmptyWindow) {
    for (const char* skin : {"nothing.xml", "broken.xml"}) {
        MsgWnd wnd{QString::fromLatin1(skin)};
        ASSERT_TRUE(wnd.Create(nullptr, "", kDialogStyle, 0)) << skin;
        // Creation succeeds without a usable skin, so code that looks up controls has to expect
        // null here.
        EXPECT_EQ(wnd.GetPaintManager().FindControl("exit"), nullptr);
        EXPECT_EQ(wnd.GetPaintManager().GetRoot(), nullptr);
    }
}

TEST_F(WindowTest, StylesBecomeQtWindowFlags) {
    MsgWnd popup;
    ASSERT_TRUE(popup.Create(nullptr, "", kDialogStyle, kWsExToolWindow | kWsExTopmost));
    const Qt::WindowFlags flags = popup.GetWidget()->windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    // Qt's window types share bits (Qt::Tool contains those of Qt::Dialog and Qt::Popup), so the
    // type is compared whole and not tested with & as the hints above are.
    EXPECT_EQ(popup.GetWidget()->windowType(), Qt::Tool);
    EXPECT_TRUE(popup.GetWidget()->isVisible());
    // One size only, so that a tiling desktop floats it instead of stretching it.
    EXPECT_EQ(popup.GetWidget()->minimumSize(), popup.GetWidget()->maximumSize());
    MsgWnd hidden;
    // The plain popup style lacks what the dialog style brings: the window is created but not
    // shown, and without the tool style it is an ordinary Qt::Window.
    ASSERT_TRUE(hidden.Create(nullptr, "", kWsPopup, 0, 10, 20, 300, 100));
    EXPECT_FALSE(hidden.GetWidget()->isVisible());
    EXPECT_EQ(hidden.GetWidget()->windowType(), Qt::Window);
}

TEST_F(WindowTest, MenuPostsTheChosenItemToItsOwner) {
    MsgWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, "", kWsPopup, 0));
    CMenuWnd menu(QStringLiteral("menu.xml"));
    ASSERT_TRUE(menu.Init(&owner, QPoint(300, 300), kMenuAlignLeft | kMenuAlignBottom));
    // Bottom alignment puts the menu above the given point, so its lower edge may not pass y =
    // 300.
    EXPECT_LE(menu.GetWindowRect().bottom(), 300);
    qobject_cast<QAbstractButton*>(menu.GetPaintManager().FindControl("configuration")->GetWidget())
        ->click();
    // The choice is posted, not sent, so it reaches the owner only once the loop runs.
    ASSERT_TRUE(WaitUntil([&] { return !owner.messages.empty(); }));
    EXPECT_EQ(owner.messages.front().id, kMenuCommandMessage);
    EXPECT_EQ(owner.command.name, "configuration");
    EXPECT_EQ(owner.command.userData, "7");
    EXPECT_EQ(owner.command.text, "Open");
    EXPECT_TRUE(WaitUntil([&] { return !menu.IsWindow(); })) << "choosing closes the menu";
}

// A tray at the top edge: the point moved up lies off every screen.
TEST_F(WindowTest, MenuAtAPointOffTheScreenStaysOnIt) {
    MsgWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, "", kWsPopup, 0));
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    CMenuWnd menu(QStringLiteral("menu.xml"));
    // Outside the work area in both directions: 40 pixels past the right edge and 60 above the
    // top, before the bottom alignment moves the menu up by its own height.
    ASSERT_TRUE(menu.Init(&owner, QPoint(work.right() + 40, work.top() - 60),
                          kMenuAlignLeft | kMenuAlignBottom));
    EXPECT_TRUE(work.contains(menu.GetWindowRect()))
        << "menu at " << menu.GetWindowRect().x() << "," << menu.GetWindowRect().y();
}

// The panel often starts after an autostarted program: the icon waits for it.
TEST_F(WindowTest, WithoutATrayTheIconWaitsForOne) {
    MsgWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "", kWsPopup, 0));
    CTrayIcon tray;
    EXPECT_FALSE(tray.CreateTrayIcon(&wnd, QIcon(), "MIRAB")) << "offscreen has no tray";
    EXPECT_TRUE(tray.IsVisible()) << "kept, to show when a tray appears";
    // The tooltip can be set while the icon is still waiting; deleting the icon then ends the wait
    // as well, so IsVisible turns false.
    tray.SetTooltipText("still fine");
    tray.DeleteTrayIcon();
    EXPECT_FALSE(tray.IsVisible());
}

// Builds the event by hand, with held as the buttons down after it, which is how Qt reports them:
// a press includes the left button, its release does not. A move names no button of its own.
// sendEvent delivers before it returns, so the caller can check the position straight away.
void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(widget->mapFromGlobal(global)), QPointF(global), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Where the desktop cannot move a window (offscreen, X without a window manager) the
// window follows the pointer by itself; either way only a real drag moves it.
TEST_F(WindowTest, OnlyADragPastTheDragDistanceMovesAFramelessWindow) {
    // With a drag distance of 10, far is 30 and the small case below is (10 - 1) / 2 = 4. Halving
    // matters because the second move goes both ways: (4, 4) has a Manhattan length of 8, still
    // under 10.
    const int far = QApplication::startDragDistance() + 20;
    const struct {
        const char* what;
        bool releaseFirst;
        int distance;
        int moved;
    } cases[] = {
        {"a click, then the pointer moves", true, far, 0},
        {"a press that barely moves", false, (QApplication::startDragDistance() - 1) / 2, 0},
        {"a drag", false, far, far},
    };
    for (const auto& c : cases) {
        MsgWnd wnd;
        ASSERT_TRUE(wnd.Create(nullptr, "", kWsPopup | kWsVisible, 0, 100, 100, 300, 200));
        QWidget* widget = wnd.GetWidget();
        const QPoint start = widget->pos();
        // The middle of the 300 by 200 window, kept in global coordinates because the window
        // itself may move under the pointer.
        const QPoint pressed = widget->mapToGlobal(QPoint(150, 100));
        SendMouse(widget, QEvent::MouseButtonPress, pressed, Qt::LeftButton);
        if (c.releaseFirst) {
            SendMouse(widget, QEvent::MouseButtonRelease, pressed, Qt::NoButton);
        }
        const Qt::MouseButtons held = c.releaseFirst ? Qt::NoButton : Qt::LeftButton;
        SendMouse(widget, QEvent::MouseMove, pressed + QPoint(c.distance, 0), held);
        // Both offsets are measured from the press, so the window must end at the last one and not
        // at their sum: a drag of 30 ends at (30, 30), not (60, 30).
        SendMouse(widget, QEvent::MouseMove, pressed + QPoint(c.distance, c.distance), held);
        EXPECT_EQ(widget->pos(), start + QPoint(c.moved, c.moved)) << c.what;
        SendMouse(widget, QEvent::MouseButtonRelease, pressed, Qt::NoButton);
        // A drag must end with the release: this move has no button held and may not shift the
        // window any further.
        SendMouse(widget, QEvent::MouseMove, pressed + QPoint(99, 99), Qt::NoButton);
        EXPECT_EQ(widget->pos(), start + QPoint(c.moved, c.moved)) << c.what << ", released";
    }
}

// A dialog blocks its owner only: another window (the tray's menu, say) still takes
// clicks, and the owner can close the dialogs it owns.
TEST_F(WindowTest, ModalWindowBlocksOnlyItsOwner) {
    MsgWnd owner;
    MsgWnd other;
    // Placed side by side, 200 wide at x = 0 and x = 300, so that neither window covers the other.
    ASSERT_TRUE(owner.Create(nullptr, "", kDialogStyle, 0, 0, 0, 200, 100));
    ASSERT_TRUE(other.Create(nullptr, "", kDialogStyle, 0, 300, 0, 200, 100));
    int otherClicks = 0;
    int ownerClicks = 0;
    auto* otherButton = qobject_cast<QAbstractButton*>(
        other.GetPaintManager().FindControl("configuration")->GetWidget());
    auto* ownerButton = qobject_cast<QAbstractButton*>(
        owner.GetPaintManager().FindControl("configuration")->GetWidget());
    // Counts presses and not clicks, since the helper below sends only the press.
    QObject::connect(otherButton, &QAbstractButton::pressed, [&] { ++otherClicks; });
    QObject::connect(ownerButton, &QAbstractButton::pressed, [&] { ++ownerClicks; });
    // Clicks as the window system delivers them, through the modality rules.
    const auto click = [](QAbstractButton* button) {
        // The event goes to the window's QWindow; sent to the button widget directly it would skip
        // the modal check. Positions are relative to that window, hence the mapping of the
        // button's centre.
        QTest::mousePress(button->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(button->window(), button->rect().center()));
    };

    MsgWnd dialog;
    ASSERT_TRUE(dialog.Create(&owner, "", kDialogStyle, kWsExToolWindow));
    // Runs inside ShowModal's own loop, while the dialog blocks its owner. Its last step closes
    // the dialog, which ends the ShowModal call below with 0.
    QTimer::singleShot(30, [&] {
        click(otherButton);
        click(ownerButton);
        owner.CloseModalWindows();
    });
    EXPECT_EQ(dialog.ShowModal(), 0);
    EXPECT_EQ(otherClicks, 1) << "the other window took its click";
    EXPECT_EQ(ownerClicks, 0) << "the owner is blocked";
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_TRUE(owner.IsWindow());
}

TEST_F(WindowTest, ASkinLargerThanTheWorkAreaScrollsInAWindowThatFits) {
    const QSize work = QGuiApplication::primaryScreen()->availableGeometry().size();
    MsgWnd big{QStringLiteral("big.xml")};
    ASSERT_TRUE(big.Create(nullptr, "", kDialogStyle, 0));
    EXPECT_LE(big.GetWidget()->width(), work.width());
    EXPECT_LE(big.GetWidget()->height(), work.height());
    auto* scroll = big.GetWidget()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The skin's root itself sits in the scroll area, so controls are still found by name as
    // usual.
    EXPECT_EQ(scroll->widget(), big.GetPaintManager().GetRoot()->GetWidget());
    EXPECT_GE(scroll->widget()->width(), 3000) << "the skin keeps its own size";
    EXPECT_NE(big.GetPaintManager().FindControl("exit"), nullptr);

    // With a scroll area of its own the skin shrinks: only that part scrolls, and what is
    // around it (here its head and its exit) stays in the window.
    MsgWnd scrolling{QStringLiteral("scrolling.xml")};
    ASSERT_TRUE(scrolling.Create(nullptr, "", kDialogStyle, 0));
    EXPECT_LE(scrolling.GetWidget()->height(), work.height());
    // Looked up by name, because this skin brings a scroll area that a search by type alone would
    // find.
    EXPECT_EQ(scrolling.GetWidget()->findChild<QScrollArea*>("mirab_fit_scroll"), nullptr);
    QWidget* exit = scrolling.GetPaintManager().FindControl("exit")->GetWidget();
    // The layout is settled only after the window is shown and its events have run; before that
    // the button's position would mean nothing.
    scrolling.ShowWindow(true);
    QCoreApplication::processEvents();
    // Maps the button's bottom edge into window coordinates: its whole height has to lie inside
    // the window.
    EXPECT_LE(exit->mapTo(scrolling.GetWidget(), QPoint(0, exit->height())).y(),
              scrolling.GetWidget()->height());

    MsgWnd small{QStringLiteral("small.xml")};
    ASSERT_TRUE(small.Create(nullptr, "", kDialogStyle, 0));
    // A skin that fits keeps its exact size and gets no scroll area around it.
    EXPECT_EQ(small.GetWidget()->size(), QSize(200, 100));
    EXPECT_EQ(small.GetWidget()->findChild<QScrollArea*>(), nullptr);
}

} // namespace
} // namespace mirab::ui::test
