#pragma once

#include <QObject>
#include <QPointer>

class QScrollArea;
class QWidget;

namespace mirab::app {

// The side bar's top (picture, battery, profiles) scrolls where the window is short (200 %
// on a small screen); its picture is only for the eye and gives way first, so that what
// tells and chooses keeps the room and the bar's width.
class SideBarFit : public QObject {
public:
    // window: the main window's widget, holding "side_scroll" and "mouse_picture".
    explicit SideBarFit(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit();

    QPointer<QScrollArea> scroll_;
    QPointer<QWidget> picture_;
};

} // namespace mirab::app
