#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

namespace mirab::ui {
class CControlUI;
class CPaintManagerUI;
} // namespace mirab::ui

namespace mirab::app {

// What the side bar says in words: the request on its way ("Sending to the mouse… 7 of
// 21"), then briefly "Saved on the mouse" or what has just been done, else that the mouse
// is not connected. Beside it, for a while after a reset or an import, "Undo".
class SideBarText {
public:
    static constexpr int kFlashMs = 4000;
    static constexpr int kUndoMs = 10000;

    // Finds "wireless_status_label" and "wireless_undo_btn"; either may be missing.
    explicit SideBarText(ui::CPaintManagerUI& pm);

    void SetOffline(bool offline);
    // Report `sending` of `total` is on its way.
    void ShowProgress(int sending, int total);
    // The request is done; reached: every report of it reached the mouse.
    void EndProgress(bool reached);
    // A text id shown for kFlashMs unless a request is on its way.
    void Flash(const QString& textId);
    // "Undo" for kUndoMs, with the text id of what it undoes; undo runs on its click.
    void OfferUndo(const QString& textId, std::function<void()> undo);
    void WithdrawUndo();
    bool UndoOffered() const { return static_cast<bool>(undo_); }
    int UndoMsLeft() const { return undo_ ? undoTimer_.remainingTime() : 0; }
    QString Text() const { return shown_; }

private:
    void Show();
    void Undo();

    ui::CPaintManagerUI& pm_;
    QPointer<ui::CControlUI> label_;
    QPointer<ui::CControlUI> undoButton_;
    bool offline_ = false;
    int sending_ = 0;
    int total_ = 0;
    QString flashId_;
    QString shown_;
    QTimer flashTimer_;
    QTimer undoTimer_;
    std::function<void()> undo_;
};

} // namespace mirab::app
