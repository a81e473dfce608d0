#include "ControlInput.h"

#include "KeyEventVirtualKey.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>

namespace mirab::pages {

namespace {

class WholeAreaClick : public QObject {
public:
    explicit WholeAreaClick(QAbstractButton* button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress;
        if (watched != button_ || (!press && event->type() != QEvent::MouseButtonRelease)) {
            return false;
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton ||
            !button_->rect().contains(mouse->position().toPoint())) {
            return false;
        }
        if (!press) {
            button_->click();
        }
        return true;
    }

private:
    QAbstractButton* button_;
};

bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_Super_L ||
           key == Qt::Key_Super_R;
}

bool IsBacktab(const QKeyEvent& key) {
    return key.key() == Qt::Key_Backtab ||
           (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ShiftModifier));
}

// The next control after widget that Tab would reach.
QWidget* NextTabStop(QWidget* widget) {
    for (QWidget* next = widget->nextInFocusChain(); next && next != widget;
         next = next->nextInFocusChain()) {
        if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus) &&
            next->window() == widget->window()) {
            return next;
        }
    }
    return nullptr;
}

} // namespace

KeyBox::KeyBox(QWidget* box, std::function<bool()> waits, std::function<void(std::uint32_t)> take)
    : QObject(box), box_(box), waits_(std::move(waits)), take_(std::move(take)) {
    box->installEventFilter(this);
}

bool KeyBox::TakesHookKey() const {
    if (!box_->window()->isActiveWindow()) {
        return true;
    }
    return box_->hasFocus() && std::chrono::steady_clock::now() - lastKey_ > kHookEcho;
}

void KeyBox::Armed() {
    lastKey_ = std::chrono::steady_clock::now();
}

bool KeyBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        Armed();
        return false;
    case QEvent::FocusOut:
        pendingModifier_ = 0;
        return false;
    case QEvent::KeyPress:
        return OnKeyPress(*static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return OnKeyRelease(*static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

bool KeyBox::OnKeyPress(const QKeyEvent& key) {
    Armed();
    if (IsBacktab(key) || !waits_()) {
        pendingModifier_ = 0;
        return false;
    }
    if (IsModifierKey(key.key())) {
        pendingModifier_ = key.key();
        pendingCode_ = VirtualKeyOf(key);
        return true;
    }
    pendingModifier_ = 0;
    Take(VirtualKeyOf(key));
    return true;
}

bool KeyBox::OnKeyRelease(const QKeyEvent& key) {
    if (key.isAutoRepeat() || pendingModifier_ == 0 || key.key() != pendingModifier_) {
        return false;
    }
    pendingModifier_ = 0;
    if (waits_()) {
        Take(pendingCode_);
    }
    return true;
}

void KeyBox::Take(std::uint32_t code) {
    take_(code);
    if (QWidget* next = NextTabStop(box_)) {
        next->setFocus(Qt::TabFocusReason);
    }
}

// Hands the events of one widget to a function; true from it takes the event.
class EventHook : public QObject {
public:
    EventHook(QWidget* widget, std::function<bool(QEvent&)> hook)
        : QObject(widget), hook_(std::move(hook)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override { return hook_(*event); }

private:
    std::function<bool(QEvent&)> hook_;
};

void Hook(QWidget* widget, std::function<bool(QEvent&)> hook) {
    if (widget) {
        widget->installEventFilter(new EventHook(widget, std::move(hook)));
    }
}

void OnEscape(QWidget* area, std::function<void()> act) {
    Hook(area, [act = std::move(act)](QEvent& event) {
        if (event.type() != QEvent::KeyPress ||
            static_cast<QKeyEvent&>(event).key() != Qt::Key_Escape) {
            return false;
        }
        act();
        return true;
    });
}

void OnFocusChange(QWidget* widget, std::function<void(bool)> changed) {
    Hook(widget, [changed = std::move(changed)](QEvent& event) {
        if (event.type() == QEvent::FocusIn || event.type() == QEvent::FocusOut) {
            changed(event.type() == QEvent::FocusIn);
        }
        return false;
    });
}

void MakeWholeAreaClickable(QAbstractButton* button) {
    if (button) {
        button->installEventFilter(new WholeAreaClick(button));
    }
}

} // namespace mirab::pages
