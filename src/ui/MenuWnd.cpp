/*
 * Shows a skin-built popup at a screen point and turns a click on one of its items into a message
 * for the owner window. Init creates the window, lets the caller fill in items, then sizes, places
 * and shows it. A click later reaches Notify, which posts a heap record to the owner and closes
 * the menu; the owner gets the record back through TakeMenuCommand.
 */
#include "MenuWnd.h"

#include "ButtonsUI.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace mirab::ui {

// Call this once per message: the pointer was released into wParam by Notify, and a second call
// would delete the same record twice. A wParam of 0 gives an empty pointer.
std::unique_ptr<MenuCommand> TakeMenuCommand(std::uintptr_t wParam) {
    return std::unique_ptr<MenuCommand>(reinterpret_cast<MenuCommand*>(wParam));
}

void CMenuWnd::Notify(TNotifyUI& msg) {
    if (msg.sType != QStringLiteral("click") || !msg.pSender || !owner_) {
        return;
    }
    auto command = std::make_unique<MenuCommand>();
    command->name = msg.pSender->GetName().left(255);
    command->userData = msg.pSender->GetWidget()->property("userdata").toString();
    command->text = msg.pSender->GetWidget()->property("text").toString();
    // release() gives up ownership here, so the record outlives the menu that Close ends next. Its
    // strings were copied from the sender beforehand.
    owner_->PostMessage(kMenuCommandMessage, reinterpret_cast<std::uintptr_t>(command.release()));
    Close(0);
}

bool CMenuWnd::Init(WindowImplBase* owner, const QPoint& point, int alignment,
                    const std::function<void(CMenuWnd&)>& prepare) {
    owner_ = owner;
    if (!Create(owner, QString(), kWsPopup, kWsExToolWindow | kWsExTopmost)) {
        return false;
    }
    // Qt hides a widget whose window flags change, so this comes before ShowWindow. Qt::Popup is
    // what makes a click elsewhere close the menu.
    GetWidget()->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    if (prepare) {
        prepare(*this);
    }
    // Runs after prepare, because the frame below takes its size from the items that are now in
    // place.
    ResizeMenu();
    QRect frame(point, GetWidget()->size());
    if (!(alignment & kMenuAlignLeft)) {
        // QRect's right edge is inclusive: a menu 200 wide at x = 500 gets its left edge at 301.
        frame.moveRight(point.x());
    }
    if (alignment & kMenuAlignBottom) {
        frame.moveBottom(point.y());
    }
    // A point off every screen (a tray at the top, moved up) still gives a menu on one.
    const QScreen* screen = QGuiApplication::screenAt(point);
    screen = screen ? screen : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect work = screen->availableGeometry();
        // With a work area from 0 to 1919 and a menu 200 wide, the left edge is held between 0 and
        // 1719.
        frame.moveLeft(qBound(work.left(), frame.left(), work.right() - frame.width()));
        frame.moveTop(qBound(work.top(), frame.top(), work.bottom() - frame.height()));
    }
    GetWidget()->move(frame.topLeft());
    ShowWindow(true, true);
    return true;
}

void CMenuWnd::ResizeMenu() {
    if (QWidget* widget = GetWidget()) {
        widget->adjustSize();
    }
}

} // namespace mirab::ui
