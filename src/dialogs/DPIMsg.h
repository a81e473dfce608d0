#pragma once

#include "AutoDeleteWnd.h"

#include <QRect>

namespace mirab::ui {
class CControlUI;
}

namespace mirab::dialogs {

// The two-second notice at the bottom right of the work area of the screen that holds the
// pointer. It never takes the focus and deletes its own object after it is closed.
class CDPIMsg : public CAutoDeleteWnd {
public:
    CDPIMsg() : CAutoDeleteWnd(1) {}

    QString GetWindowClassName() const override { return QStringLiteral("DPIWnd"); }
    QString GetSkinFile() override { return QStringLiteral("DPImsg.xml"); }
    void InitWindow() override;

    // A visible, topmost tool window owned by owner, never activated.
    bool Create(ui::WindowImplBase* owner);
    void SetNoticeText(const QString& text);

    // Where the notice goes for a work area: 10 px in from its right and bottom edges.
    static QRect NoticeGeometry(const QRect& workArea);

    QString noticeText;

private:
    ui::CControlUI* noticeLabel_ = nullptr;
};

} // namespace mirab::dialogs
