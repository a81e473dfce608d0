#pragma once

#include "AutoDeleteWnd.h"

namespace mirab::ui {
class CControlUI;
}

namespace mirab::dialogs {

// The modal warning and confirmation: a title and a message given as language text ids.
// "confirm_btn" closes it with 1, "cancel_btn" with 0. A message that only informs has
// nothing to cancel: it shows OK alone.
class CMsgWnd : public CAutoDeleteWnd {
public:
    CMsgWnd() : CAutoDeleteWnd(0) {}

    QString GetWindowClassName() const override { return QStringLiteral("MsgWnd"); }
    QString GetSkinFile() override { return QStringLiteral("msg.xml"); }
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;

    QString sTitleId;
    QString sMessageId;
    bool bConfirm = false; // a question: Cancel beside OK

private:
    ui::CControlUI* confirmButton_ = nullptr;
    ui::CControlUI* cancelButton_ = nullptr;
    ui::CControlUI* titleLabel_ = nullptr;
    ui::CControlUI* messageLabel_ = nullptr;
};

// The calling sequence every caller uses: a local message window owned by owner, centred
// on it and run modally. Returns its result; 1 means confirmed.
int ShowMessage(ui::WindowImplBase* owner, const QString& titleId, const QString& messageId);
// The same as a question with Cancel and OK; 1 means confirmed.
int AskToConfirm(ui::WindowImplBase* owner, const QString& titleId, const QString& messageId);

} // namespace mirab::dialogs
