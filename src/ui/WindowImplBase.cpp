#include "WindowImplBase.h"

#include "ControlUI.h"
#include "DialogBuilder.h"
#include "WindowWidget.h"

#include "platform/Message.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace mirab::ui {

namespace {

Qt::WindowFlags FlagsFor(std::uint32_t style, std::uint32_t exStyle) {
    Qt::WindowFlags flags = Qt::Window;
    if (exStyle & kWsExToolWindow) {
        flags = Qt::Tool;
    }
    if (exStyle & kWsExNoActivate) {
        // The one window type that no platform plug-in activates when it is shown.
        flags = Qt::ToolTip | Qt::WindowDoesNotAcceptFocus;
    }
    if (style & kWsPopup) {
        flags |= Qt::FramelessWindowHint;
    }
    if (exStyle & kWsExTopmost) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    return flags;
}

QRect WorkArea(const QWidget* widget) {
    QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Modal windows inside out: a modal loop ends only after the ones it runs have ended.
void CloseModalsOf(QWidget* owner) {
    for (QWidget* child : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() || child->windowModality() == Qt::NonModal) {
            continue;
        }
        CloseModalsOf(child);
        if (auto* window = qobject_cast<WindowWidget*>(child); window && window->Owner()) {
            window->Owner()->Close(0);
        } else if (auto* dialog = qobject_cast<QDialog*>(child)) {
            dialog->reject();
        }
    }
}

} // namespace

WindowImplBase::WindowImplBase() : m_pm(this), messageContext_(std::make_unique<QObject>()) {
    // A window that is gone takes no more messages: its controls went with it.
    handle_.SetHandler([this](const platform::Message& m) {
        if (widget_) {
            SendMessage(m.id, m.wParam, m.lParam);
        }
    });
    QObject* context = messageContext_.get();
    handle_.SetWakeup([this, context] {
        QMetaObject::invokeMethod(
            context, [this] { handle_.DrainPending(); }, Qt::QueuedConnection);
    });
}

WindowImplBase::~WindowImplBase() {
    handle_.SetWakeup(nullptr);
    if (modalLoop_) {
        modalLoop_->exit();
    }
    if (widget_) {
        static_cast<WindowWidget*>(widget_.data())->Detach();
        delete widget_.data();
    }
}

std::intptr_t WindowImplBase::HandleCustomMessage(std::uint32_t, std::uintptr_t, std::intptr_t,
                                                  bool& handled) {
    handled = false;
    return 0;
}

void WindowImplBase::Notify(TNotifyUI& msg) {
    if (msg.sType == QStringLiteral("click")) {
        OnClick(msg);
    }
}

void WindowImplBase::OnClick(TNotifyUI& msg) {
    const QString name = msg.pSender ? msg.pSender->GetName() : QString();
    if (name == QStringLiteral("closebtn")) {
        Close(0);
    } else if (name == QStringLiteral("minbtn")) {
        Minimize();
    }
}

bool WindowImplBase::Create(WindowImplBase* parent, const QString& name, std::uint32_t style,
                            std::uint32_t exStyle, int x, int y, int cx, int cy) {
    if (widget_) {
        return false;
    }
    parent_ = parent;
    closing_ = false;
    widget_ = new WindowWidget(this);
    widget_->setObjectName(GetWindowClassName());
    widget_->setWindowTitle(name);
    widget_->setWindowFlags(FlagsFor(style, exStyle));
    if (exStyle & kWsExNoActivate) {
        widget_->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    widget_->setGeometry(x, y, cx, cy);
    auto* layout = new QVBoxLayout(widget_);
    layout->setContentsMargins(0, 0, 0, 0);

    m_pm.AddNotifier(this);
    CDialogBuilder builder;
    QSize designed(cx, cy);
    if (CControlUI* root = builder.Create(GetSkinFile(), &m_pm, this)) {
        designed = root->GetWidget()->size();
        layout->addWidget(root->GetWidget());
        designed = FitToWorkArea(designed);
        widget_->resize(designed);
    }
    InitWindow();
    // InitWindow may have replaced text ids by shorter texts; nested layouts keep their
    // old sizes until told, and the skin's size is to hold again.
    if (widget_) {
        ActivateLayouts();
        widget_->resize(designed);
        if (HasFixedSize()) {
            // Equal minimum and maximum: a tiling desktop floats the window instead of
            // stretching it.
            widget_->setFixedSize(designed);
        }
    }
    if (widget_ && (style & kWsVisible) && !closing_) {
        ShowWhenCreated(!(exStyle & kWsExNoActivate));
    }
    return true;
}

// An owned window (a dialog) is mostly run modally right after it is made, and ShowModal
// maps it then, once. Shown here as well, it would be hidden and mapped again at once,
// which races a window manager still withdrawing the first mapping and can leave the
// modal window unmapped: an owner that takes no input, under nothing to answer. So an
// owned window that is not run modally shows at the next pass of the event loop.
void WindowImplBase::ShowWhenCreated(bool takeFocus) {
    if (!parent_) {
        ShowWindow(true, takeFocus);
        return;
    }
    showPending_ = true;
    QTimer::singleShot(0, widget_, [this, takeFocus] {
        if (showPending_) {
            ShowWindow(true, takeFocus);
        }
    });
}

// A skin larger than the work area (a big scale factor on a small screen) shrinks to
// fit. A skin with scroll areas of its own has chosen what scrolls: it shrinks as far as
// they let it. Any other, or one that still does not fit, keeps its size in a scroll
// area around all of it.
QSize WindowImplBase::FitToWorkArea(QSize designed) {
    const QSize work = WorkArea(widget_).size();
    if (designed.width() <= work.width() && designed.height() <= work.height()) {
        return designed;
    }
    QLayout* layout = widget_->layout();
    QWidget* root = layout->itemAt(0)->widget();
    const QSize least = root->minimumSizeHint();
    if (root->findChild<QScrollArea*>() && least.width() <= work.width() &&
        least.height() <= work.height()) {
        return designed.boundedTo(work);
    }
    layout->removeWidget(root);
    auto* scroll = new QScrollArea(widget_);
    scroll->setObjectName(QStringLiteral("mirab_fit_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    root->setMinimumSize(designed);
    scroll->setWidget(root);
    layout->addWidget(scroll);
    // Room for the scroll bars, so that a skin too tall only scrolls up and down.
    QSize fitted = designed;
    if (designed.height() > work.height()) {
        fitted.rwidth() += scroll->verticalScrollBar()->sizeHint().width();
    }
    if (designed.width() > work.width()) {
        fitted.rheight() += scroll->horizontalScrollBar()->sizeHint().height();
    }
    return fitted.boundedTo(work);
}

void WindowImplBase::ActivateLayouts() {
    if (!widget_) {
        return;
    }
    for (QLayout* nested : widget_->findChildren<QLayout*>()) {
        nested->invalidate();
    }
    widget_->layout()->activate();
}

void WindowImplBase::CenterWindow() {
    if (!widget_) {
        return;
    }
    QWidget* over = parent_ ? parent_->GetWidget() : nullptr;
    const QRect work = WorkArea(widget_);
    const QRect area = (over && over->isVisible()) ? over->frameGeometry() : work;
    QRect frame(QPoint(0, 0), widget_->size());
    frame.moveCenter(area.center());
    frame.moveLeft(
        qBound(work.left(), frame.left(), qMax(work.left(), work.right() - frame.width())));
    frame.moveTop(
        qBound(work.top(), frame.top(), qMax(work.top(), work.bottom() - frame.height())));
    widget_->move(frame.topLeft());
}

int WindowImplBase::ShowModal() {
    if (!widget_) {
        return -1;
    }
    if (!closing_) {
        // Qt takes the modality only at show time: a window Create already showed is
        // shown again, as a window of its parent that blocks only the parent.
        widget_->hide();
        QWidget* owner = parent_ ? parent_->GetWidget() : nullptr;
        if (owner) {
            const QPoint at = widget_->pos();
            widget_->setParent(owner, widget_->windowFlags());
            widget_->move(at);
        }
        widget_->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
        ShowWindow(true, true);
        QEventLoop loop;
        modalLoop_ = &loop;
        // The parent going takes this window with it; the wait ends then too.
        QObject::connect(widget_, &QObject::destroyed, &loop, [&loop] { loop.exit(); });
        loop.exec();
        modalLoop_ = nullptr;
    }
    const int result = result_;
    DoDestroy();
    return result;
}

void WindowImplBase::CloseModalWindows() {
    if (widget_) {
        CloseModalsOf(widget_);
    }
}

void WindowImplBase::SetDialogButtons(CControlUI* enterButton, CControlUI* escapeButton) {
    enterButton_ = enterButton;
    escapeButton_ = escapeButton;
    if (!enterButton) {
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(enterButton->GetWidget())) {
        button->setDefault(true);
    }
    enterButton->SetFocus();
}

bool WindowImplBase::OnDialogKey(int key) {
    CControlUI* target = nullptr;
    if (key == Qt::Key_Escape) {
        target = escapeButton_;
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* focused = widget_ ? widget_->focusWidget() : nullptr;
        CControlUI* focusedButton =
            qobject_cast<QAbstractButton*>(focused) ? CControlUI::FromWidget(focused) : nullptr;
        // In a dialog Enter is OK wherever the focus is (a preset just clicked, say), but on
        // Cancel; elsewhere it presses the focused button.
        const bool onCancel = focusedButton && focusedButton == escapeButton_.data();
        target = enterButton_ && !onCancel ? enterButton_.data() : focusedButton;
    }
    auto* button = target ? qobject_cast<QAbstractButton*>(target->GetWidget()) : nullptr;
    if (!button || !button->isEnabled()) {
        return false;
    }
    button->click();
    return true;
}

void WindowImplBase::Close(int result) {
    if (!widget_ || closing_) {
        return;
    }
    closing_ = true;
    result_ = result;
    widget_->hide();
    if (modalLoop_) {
        modalLoop_->exit();
        return; // ShowModal destroys the window once the loop has returned.
    }
    DestroyWindow();
}

void WindowImplBase::DestroyWindow() {
    if (widget_) {
        QMetaObject::invokeMethod(
            widget_, [this] { DoDestroy(); }, Qt::QueuedConnection);
    }
}

void WindowImplBase::DoDestroy() {
    if (!widget_) {
        return;
    }
    for (auto& [id, timer] : timers_) {
        timer->stop();
    }
    OnDestroy();
    bool handled = false;
    HandleCustomMessage(kDestroyMessage, 0, 0, handled);
    auto* widget = static_cast<WindowWidget*>(widget_.data());
    widget_ = nullptr;
    widget->Detach();
    delete widget;
    m_pm.RemoveNotifier(this);
    OnFinalMessage(); // may delete this
}

void WindowImplBase::ShowWindow(bool show, bool takeFocus) {
    showPending_ = false;
    if (!widget_) {
        return;
    }
    if (!show) {
        widget_->hide();
        return;
    }
    widget_->show();
    if (takeFocus && !widget_->testAttribute(Qt::WA_ShowWithoutActivating)) {
        widget_->raise();
        widget_->activateWindow();
    }
}

QWidget* WindowImplBase::GetWidget() const {
    return widget_.data();
}

bool WindowImplBase::IsVisible() const {
    return widget_ && widget_->isVisible();
}

void WindowImplBase::Minimize() {
    if (widget_) {
        widget_->showMinimized();
    }
}

bool WindowImplBase::IsMinimized() const {
    return widget_ && widget_->isMinimized();
}

void WindowImplBase::Restore() {
    if (widget_) {
        widget_->showNormal();
    }
}

void WindowImplBase::BringToFront() {
    if (widget_) {
        widget_->raise();
        widget_->activateWindow();
    }
}

void WindowImplBase::MoveWindow(int x, int y, int cx, int cy) {
    if (!widget_) {
        return;
    }
    if (HasFixedSize()) {
        widget_->setFixedSize(cx, cy);
    }
    widget_->setGeometry(x, y, cx, cy);
}

QRect WindowImplBase::GetWindowRect() const {
    return widget_ ? widget_->geometry() : QRect();
}

void WindowImplBase::SetWindowText(const QString& text) {
    if (widget_) {
        widget_->setWindowTitle(text);
    }
}

void WindowImplBase::SetIcon(const QIcon& icon) {
    if (widget_) {
        widget_->setWindowIcon(icon);
    }
}

bool WindowImplBase::SetTimer(std::uint32_t id, int ms) {
    if (!widget_ || ms < 0) {
        return false;
    }
    std::unique_ptr<QTimer>& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, messageContext_.get(),
                         [this, id] { SendMessage(platform::kTimerMessage, id, 0); });
    }
    timer->start(ms);
    return true;
}

void WindowImplBase::KillTimer(std::uint32_t id) {
    // Stopped, not deleted: this may run inside the timer's own message.
    if (const auto found = timers_.find(id); found != timers_.end()) {
        found->second->stop();
    }
}

void WindowImplBase::PostMessage(std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam) {
    handle_.Post(id, wParam, lParam);
}

std::intptr_t WindowImplBase::SendMessage(std::uint32_t id, std::uintptr_t wParam,
                                          std::intptr_t lParam) {
    bool handled = false;
    return HandleCustomMessage(id, wParam, lParam, handled);
}

} // namespace mirab::ui
