#include "MenuWnd.h"

#include "ButtonsUI.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace mirab::ui {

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
    owner_->PostMessage(kMenuCommandMessage, reinterpret_cast<std::uintptr_t>(command.release()));
    Close(0);
}

bool CMenuWnd::Init(WindowImplBase* owner, const QPoint& point, int alignment) {
    owner_ = owner;
    if (!Create(owner, QString(), kWsPopup, kWsExToolWindow | kWsExTopmost)) {
        return false;
    }
    GetWidget()->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    AddItems();
    ResizeMenu();
    QRect frame(point, GetWidget()->size());
    if (!(alignment & kMenuAlignLeft)) {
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
        frame.moveLeft(qBound(work.left(), frame.left(), work.right() - frame.width()));
        frame.moveTop(qBound(work.top(), frame.top(), work.bottom() - frame.height()));
    }
    GetWidget()->move(frame.topLeft());
    ShowWindow(true, true);
    return true;
}

namespace {

QWidget* Rule() {
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setProperty("skinrole", QStringLiteral("rule"));
    return rule;
}

CControlUI* ItemControl(const TrayMenuItem& item) {
    if (item.kind == TrayMenuItemKind::Check) {
        auto* check = new QCheckBox;
        check->setChecked(item.checked);
        return new CCheckBoxUI(check);
    }
    return new CButtonUI(new QPushButton);
}

} // namespace

void CMenuWnd::AddItems() {
    CControlUI* root = m_pm.GetRoot();
    QLayout* layout = root ? root->GetWidget()->layout() : nullptr;
    if (!layout) {
        return;
    }
    for (const TrayMenuItem& item : items_) {
        if (item.kind == TrayMenuItemKind::Separator) {
            layout->addWidget(Rule());
            continue;
        }
        CControlUI* control = ItemControl(item);
        QWidget* widget = control->GetWidget();
        widget->setObjectName(item.name);
        widget->setProperty("skinrole", QStringLiteral("menuitem"));
        layout->addWidget(widget);
        control->SetManager(&m_pm);
        control->SetResourceText(true);
        control->SetText(item.textId);
    }
}

void CMenuWnd::ResizeMenu() {
    if (QWidget* widget = GetWidget()) {
        widget->adjustSize();
    }
}

} // namespace mirab::ui
