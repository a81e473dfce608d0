#include "WindowWidget.h"

#include "WindowImplBase.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QWindow>

namespace mirab::ui {

WindowWidget::WindowWidget(WindowImplBase* owner) : owner_(owner) {
    setAttribute(Qt::WA_StyledBackground);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (owner_) {
        owner_->OnCloseRequest();
    }
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
    const bool frameless = windowFlags() & Qt::FramelessWindowHint;
    if (frameless && event->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
    }
    QWidget::mousePressEvent(event);
}

} // namespace mirab::ui
