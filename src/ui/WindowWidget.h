#pragma once

#include <QWidget>

namespace mirab::ui {

class WindowImplBase;

// The Qt window behind a WindowImplBase: forwards close requests and lets frameless
// windows be dragged by their background.
class WindowWidget : public QWidget {
    Q_OBJECT

public:
    explicit WindowWidget(WindowImplBase* owner);
    void Detach() { owner_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    WindowImplBase* owner_;
};

} // namespace mirab::ui
