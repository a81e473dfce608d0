/*
 * Filters a button's mouse events so that a left release anywhere in its rectangle clicks it,
 * bypassing the button's own hit test.
 */
#include "WholeButtonClick.h"

#include <QAbstractButton>
#include <QMouseEvent>

namespace mirab::pages {

namespace {

class WholeAreaClick : public QObject {
public:
    // The button is also the parent, so the filter is deleted with it and needs no other owner.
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
        // The press is swallowed too, so the button does not handle the same click a second time.
        return true;
    }

private:
    QAbstractButton* button_;
};

} // namespace

void MakeWholeAreaClickable(QAbstractButton* button) {
    if (button) {
        button->installEventFilter(new WholeAreaClick(button));
    }
}

} // namespace mirab::pages
