/*
 * Hides the picture when the viewport is too low for the whole body and shows it again once there
 * is room. Resize and layout events of the viewport and the body both lead to Fit().
 */
#include "SideBarFit.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QWidget>

namespace mirab::app {

SideBarFit::SideBarFit(QWidget* window)
    : QObject(window), scroll_(window->findChild<QScrollArea*>(QStringLiteral("side_scroll"))),
      picture_(window->findChild<QWidget*>(QStringLiteral("mouse_picture"))) {
    if (!scroll_ || !picture_ || !scroll_->widget()) {
        return;
    }
    scroll_->viewport()->installEventFilter(this);
    scroll_->widget()->installEventFilter(this);
}

bool SideBarFit::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::LayoutRequest) {
        Fit();
    }
    return QObject::eventFilter(watched, event);
}

// What the top needs with its picture, against what the bar has for it.
void SideBarFit::Fit() {
    QWidget* body = scroll_ ? scroll_->widget() : nullptr;
    if (!body || !picture_) {
        return;
    }
    const int spacing = body->layout() ? body->layout()->spacing() : 0;
    // A layout leaves a hidden widget out of its hint, so the picture's share is added back: 300 +
    // 120 + 8 = 428. Without it, hiding the picture would seem to make room for it.
    const int withPicture = body->minimumSizeHint().height() +
                            (picture_->isHidden() ? picture_->minimumHeight() + spacing : 0);
    const bool fits = withPicture <= scroll_->viewport()->height();
    // Equal values mean the picture is in the wrong state; otherwise nothing is touched.
    if (picture_->isHidden() == fits) {
        picture_->setVisible(fits);
    }
}

} // namespace mirab::app
