/*
 * Shows a message built from two text ids and returns the button result. ShowMessage sets the ids,
 * creates and centres the window and blocks in the modal loop; InitWindow copies the ids into the
 * labels, so they must be set before that runs.
 */
#include "MsgWnd.h"

#include "ui/Announce.h"
#include "ui/ControlUI.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace mirab::dialogs {

void CMsgWnd::InitWindow() {
    confirmButton_ = m_pm.FindControl(QStringLiteral("confirm_btn"));
    cancelButton_ = m_pm.FindControl(QStringLiteral("cancel_btn"));
    titleLabel_ = m_pm.FindControl(QStringLiteral("warning_title"));
    messageLabel_ = m_pm.FindControl(QStringLiteral("warning"));
    if (titleLabel_) {
        titleLabel_->SetText(sTitleId);
    }
    if (messageLabel_) {
        messageLabel_->SetText(sMessageId);
    }
    SetDialogButtons(confirmButton_, cancelButton_);
    // A screen reader says the window by its title and its message.
    if (QWidget* widget = GetWidget()) {
        // The text is read back from the labels after it was set, so the reader gets what they
        // display; a missing label gives an empty string.
        const auto* title = titleLabel_ ? qobject_cast<QLabel*>(titleLabel_->GetWidget()) : nullptr;
        const auto* message =
            messageLabel_ ? qobject_cast<QLabel*>(messageLabel_->GetWidget()) : nullptr;
        widget->setAccessibleName(title ? title->text() : QString());
        widget->setAccessibleDescription(message ? message->text() : QString());
    }
}

void CMsgWnd::Notify(ui::TNotifyUI& msg) {
    if (msg.sType != QStringLiteral("click") || !msg.pSender) {
        return;
    }
    if (msg.pSender == confirmButton_) {
        Close(1);
    } else if (msg.pSender == cancelButton_) {
        Close(0);
    }
}

int ShowMessage(ui::WindowImplBase* owner, const QString& titleId, const QString& messageId) {
    CMsgWnd window;
    window.sTitleId = titleId;
    window.sMessageId = messageId;
    window.Create(owner, QString(), ui::kDialogStyle, ui::kWsExToolWindow, 0, 0, 800, 800);
    // The timer's lambda holds a reference to the local window, which stays alive while ShowModal
    // blocks. The widget is the timer's context, so the call is dropped if the widget goes first.
    window.CenterWindow();
    // Once it is on the screen, inside the modal loop.
    QTimer::singleShot(0, window.GetWidget(), [&window] { ui::AnnounceAlert(window.GetWidget()); });
    return window.ShowModal();
}

} // namespace mirab::dialogs
