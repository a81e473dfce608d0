#include "MacroPageGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace mirab::pages {

MacroPageGuard::MacroPageGuard(QWidget* page, std::function<void()> hidden)
    : QObject(page), page_(page), hidden_(std::move(hidden)) {
    page_->installEventFilter(this);
}

MacroPageGuard::~MacroPageGuard() {
    TrapKeys(false);
}

void MacroPageGuard::TrapKeys(bool on) {
    if (on == trapping_ || !QCoreApplication::instance()) {
        return;
    }
    trapping_ = on;
    if (on) {
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool MacroPageGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == page_ && type == QEvent::Hide) {
        hidden_();
    }
    const bool key =
        type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    return trapping_ && key && watched->isWidgetType();
}

} // namespace mirab::pages
