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

class TypedKeys : public QObject {
public:
    TypedKeys(QWidget* widget, std::function<void(std::uint32_t)> take)
        : QObject(widget), widget_(widget), take_(std::move(take)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        take_(VirtualKeyOf(*static_cast<QKeyEvent*>(event)));
        return true;
    }

private:
    QWidget* widget_;
    std::function<void(std::uint32_t)> take_;
};

} // namespace

void TakeTypedKeys(QWidget* widget, std::function<void(std::uint32_t)> take) {
    if (widget) {
        widget->installEventFilter(new TypedKeys(widget, std::move(take)));
    }
}

void MakeWholeAreaClickable(QAbstractButton* button) {
    if (button) {
        button->installEventFilter(new WholeAreaClick(button));
    }
}

} // namespace mirab::pages
