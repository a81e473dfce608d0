#include "WindowWidget.h"

#include "WindowImplBase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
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

void WindowWidget::keyPressEvent(QKeyEvent* event) {
    // Enter on the keypad comes with the keypad modifier.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (owner_ && plain && owner_->OnDialogKey(event->key())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
    const bool frameless = windowFlags() & Qt::FramelessWindowHint;
    if (!frameless || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressedAt_ = event->globalPosition().toPoint();
    grabOffset_.reset();
    event->accept();
}

void WindowWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pointer = event->globalPosition().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        pressedAt_.reset();
        grabOffset_.reset();
    } else if (grabOffset_) {
        move(pointer - *grabOffset_);
    } else if (pressedAt_ &&
               (pointer - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        BeginMove(pointer);
    }
    QWidget::mouseMoveEvent(event);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    pressedAt_.reset();
    grabOffset_.reset();
    QWidget::mouseReleaseEvent(event);
}

// The desktop moves the window where it can (it then owns the pointer until the
// button goes up); elsewhere the window follows the pointer from where it was pressed.
void WindowWidget::BeginMove(const QPoint& pointer) {
    const QPoint pressed = *pressedAt_;
    pressedAt_.reset();
    if (windowHandle() && windowHandle()->startSystemMove()) {
        return;
    }
    grabOffset_ = pressed - pos();
    move(pointer - *grabOffset_);
}

} // namespace mirab::ui
