#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

namespace mirab::ui {

class WindowImplBase;

// The Qt window behind a WindowImplBase: forwards close requests and the dialog keys
// (Enter, Escape), and lets frameless windows be dragged by their background.
class WindowWidget : public QWidget {
    Q_OBJECT

public:
    explicit WindowWidget(WindowImplBase* owner);
    void Detach() { owner_ = nullptr; }
    WindowImplBase* Owner() const { return owner_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void BeginMove(const QPoint& pointer);

    WindowImplBase* owner_;
    // A drag starts only once the pointer has gone the platform's drag distance with
    // the button held, so a plain click never moves the window.
    std::optional<QPoint> pressedAt_;
    // Moving by hand where the desktop cannot move the window: pointer minus position.
    std::optional<QPoint> grabOffset_;
};

} // namespace mirab::ui
