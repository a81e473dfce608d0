#include "DPIMsg.h"

#include "ui/Announce.h"
#include "ui/ControlUI.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace mirab::dialogs {

// From the right and bottom edges, so that a panel at the left or top, or a second
// screen, leaves it in the corner.
QRect CDPIMsg::NoticeGeometry(const QRect& workArea) {
    return QRect(workArea.x() + workArea.width() - 210, workArea.y() + workArea.height() - 60, 200,
                 50);
}

bool CDPIMsg::Create(ui::WindowImplBase* owner) {
    return ui::WindowImplBase::Create(owner, QString(), ui::kDialogStyle,
                                      ui::kWsExToolWindow | ui::kWsExTopmost | ui::kWsExNoActivate,
                                      0, 0, 800, 800);
}

void CDPIMsg::InitWindow() {
    noticeLabel_ = m_pm.FindControl(QStringLiteral("dpi_label"));
    if (!noticeLabel_) {
        return;
    }
    noticeLabel_->SetText(noticeText);
    // Shown a moment later; the notice says what the mouse did, so it is read at once.
    QTimer::singleShot(0, noticeLabel_, [label = noticeLabel_] {
        if (label) {
            ui::AnnounceAlert(label->GetWidget());
        }
    });
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    screen = screen ? screen : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect place = NoticeGeometry(screen->availableGeometry());
    MoveWindow(place.x(), place.y(), place.width(), place.height());
}

void CDPIMsg::SetNoticeText(const QString& text) {
    noticeText = text;
    if (noticeLabel_) {
        noticeLabel_->SetText(text);
        ui::AnnounceAlert(noticeLabel_->GetWidget());
    }
}

} // namespace mirab::dialogs
