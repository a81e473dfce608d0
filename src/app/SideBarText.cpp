/*
 * Keeps a line of status text and a timed undo button in step with a few fields. The calls that
 * change what is said end in Show, which picks the text afresh: a running request outranks a
 * flashed text, and that outranks the offline state, so a lower one comes back by itself when the
 * higher one ends. One single-shot timer ends the flash, another the undo offer. Label and button
 * may both be null; shown_ is kept up even then.
 */
#include "SideBarText.h"

#include "platform/DebugOutput.h"
#include "ui/ControlUI.h"
#include "ui/PaintManager.h"

#include <QAbstractButton>

namespace mirab::app {

SideBarText::SideBarText(ui::CPaintManagerUI& pm)
    : pm_(pm), label_(pm.FindControl(QStringLiteral("wireless_status_label"))),
      undoButton_(pm.FindControl(QStringLiteral("wireless_undo_btn"))) {
    flashTimer_.setSingleShot(true);
    undoTimer_.setSingleShot(true);
    QObject::connect(&flashTimer_, &QTimer::timeout, [this] {
        flashId_.clear();
        Show();
    });
    QObject::connect(&undoTimer_, &QTimer::timeout, [this] { WithdrawUndo(); });
    if (auto* button =
            undoButton_ ? qobject_cast<QAbstractButton*>(undoButton_->GetWidget()) : nullptr) {
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { Undo(); });
    }
    if (label_) {
        label_->SetResourceText(false);
    }
    // Starts with nothing on offer: the button stays hidden until OfferUndo, whatever visibility
    // the skin gave it.
    WithdrawUndo();
}

// What was said of the mouse before it went (saved on it) is no longer so.
void SideBarText::SetOffline(bool offline) {
    if (offline && !offline_ && flashId_ == QStringLiteral("saved_on_mouse_text")) {
        flashId_.clear();
    }
    offline_ = offline;
    Show();
}

void SideBarText::ShowProgress(int sending, int total) {
    sending_ = sending;
    total_ = total;
    Show();
}

void SideBarText::EndProgress(bool reached) {
    // Read before the counts are zeroed: an end with no progress before it must not flash that
    // something was saved.
    const bool wasSending = total_ > 0;
    sending_ = 0;
    total_ = 0;
    if (wasSending && reached) {
        Flash(QStringLiteral("saved_on_mouse_text"));
        return;
    }
    Show();
}

void SideBarText::Flash(const QString& textId) {
    flashId_ = textId;
    // Starting a running timer starts it over, so a second flash gets its full time. The time also
    // runs while a request hides the text.
    flashTimer_.start(kFlashMs);
    Show();
}

void SideBarText::OfferUndo(const QString& textId, std::function<void()> undo) {
    undo_ = std::move(undo);
    undoTimer_.start(kUndoMs);
    if (undoButton_) {
        undoButton_->SetVisible(true);
    }
    Flash(textId);
}

void SideBarText::WithdrawUndo() {
    undo_ = nullptr;
    undoTimer_.stop();
    if (undoButton_) {
        undoButton_->SetVisible(false);
    }
}

// Once: a second click would undo the undo's own backup.
void SideBarText::Undo() {
    // Moved out before WithdrawUndo empties undo_, so the callback runs with no offer open and may
    // make a new one that stays.
    const std::function<void()> undo = std::move(undo_);
    WithdrawUndo();
    if (undo) {
        undo();
    }
}

// A request on its way first: what it says changes within seconds; the offline state
// is what stays.
void SideBarText::Show() {
    const QString was = shown_;
    if (total_ > 0) {
        shown_ = pm_.GetText(QStringLiteral("sending_progress_text")).arg(sending_).arg(total_);
    } else if (!flashId_.isEmpty()) {
        shown_ = pm_.GetText(flashId_);
    } else if (offline_) {
        shown_ = pm_.GetText(QStringLiteral("offline_text"));
    } else {
        shown_.clear();
    }
    if (label_) {
        label_->SetText(shown_);
        label_->SetVisible(!shown_.isEmpty());
    }
    if (shown_ != was) {
        platform::DebugOutput("side bar: %s\n", shown_.toUtf8().constData());
    }
}

} // namespace mirab::app
