#pragma once

#include "ControlUI.h"
#include "NotifyPump.h"
#include "PaintManager.h"

#include "platform/WindowHandle.h"

#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class QEventLoop;
class QTimer;
class QWidget;

namespace mirab::ui {

class WindowWidget;

// Window styles as callers pass them to Create, and what they become in Qt.
inline constexpr std::uint32_t kWsPopup = 0x80000000;                // frameless, drawn by the skin
inline constexpr std::uint32_t kWsVisible = 0x10000000;              // shown at the end of Create
inline constexpr std::uint32_t kWsExTopmost = 0x00000008;            // stays on top
inline constexpr std::uint32_t kWsExToolWindow = 0x00000080;         // no task-bar entry
inline constexpr std::uint32_t kWsExNoActivate = 0x08000000;         // never takes the focus
inline constexpr std::uint32_t kDialogStyle = kWsPopup | kWsVisible; // 0x90000000

// Messages the layer itself delivers through HandleCustomMessage.
inline constexpr std::uint32_t kDestroyMessage = 2; // the window is being destroyed

// A top-level window built from a skin file. Numbered messages posted to its handle (from
// any thread, or by the driver libraries through the C view) are drained by Qt's event
// loop and arrive, in order, in HandleCustomMessage on the UI thread; so do window timers,
// as message 275 with the timer id in wParam. Notifications of its controls arrive in
// Notify (the window is its paint manager's first notifier).
class WindowImplBase : public CNotifyPump, public INotifyUI, public IControlFactory {
public:
    WindowImplBase();
    ~WindowImplBase() override;
    WindowImplBase(const WindowImplBase&) = delete;
    WindowImplBase& operator=(const WindowImplBase&) = delete;

    virtual QString GetWindowClassName() const = 0;
    virtual QString GetSkinFile() = 0;
    // Runs once the skin is built and every control has run DoInit.
    virtual void InitWindow() {}
    // Runs after the window is gone; a window may delete its own object here.
    virtual void OnFinalMessage() {}
    // Runs when the window is being destroyed, before its controls go.
    virtual void OnDestroy() {}
    // Sets handled when it dealt with the message; returns the message's result.
    virtual std::intptr_t HandleCustomMessage(std::uint32_t id, std::uintptr_t wParam,
                                              std::intptr_t lParam, bool& handled);
    // The base hands "click" to OnClick and ignores everything else.
    void Notify(TNotifyUI& msg) override;
    // The base closes the window for "closebtn" and minimises it for "minbtn".
    virtual void OnClick(TNotifyUI& msg);
    CControlUI* CreateControl(const QString&) override { return nullptr; }

    // Makes the window, builds the skin (whose root size replaces cx, cy), runs
    // InitWindow and shows the window when style has kWsVisible. A missing skin gives an
    // empty window (reported on stderr). false when the window already exists.
    bool Create(WindowImplBase* parent, const QString& name, std::uint32_t style,
                std::uint32_t exStyle, int x = 0, int y = 0, int cx = 800, int cy = 800);
    bool IsWindow() const { return !widget_.isNull(); }
    // Over the parent window when it is shown, else over the screen's work area.
    void CenterWindow();
    // Nested layouts keep their old sizes until told: tells them all, now.
    void ActivateLayouts();
    // Shows the window and waits, dispatching everything else, until Close; returns
    // Close's result (-1 when the window does not exist). The window is destroyed on
    // return. It blocks only its parent window (the whole program when it has none), so
    // the tray and other windows keep working meanwhile.
    int ShowModal();
    // Closes, with 0, every modal window this window owns (dialogs and file dialogs).
    void CloseModalWindows();
    // Hides the window and destroys it once control is back in the event loop.
    void Close(int result = 0);
    // Destroys the window once control is back in the event loop.
    void DestroyWindow();

    void ShowWindow(bool show = true, bool takeFocus = true);
    bool IsVisible() const;
    void Minimize();
    bool IsMinimized() const;
    void Restore();
    void BringToFront();
    void MoveWindow(int x, int y, int cx, int cy);
    // On the screen, frame excluded.
    QRect GetWindowRect() const;
    void SetWindowText(const QString& text);
    void SetIcon(const QIcon& icon);

    // Message 275 with wParam = id every ms milliseconds; false without a window.
    bool SetTimer(std::uint32_t id, int ms);
    void KillTimer(std::uint32_t id);

    platform::WindowHandle* GetHWND() { return &handle_; }
    void PostMessage(std::uint32_t id, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    // Handles the message at once (UI thread only) and returns its result.
    std::intptr_t SendMessage(std::uint32_t id, std::uintptr_t wParam = 0,
                              std::intptr_t lParam = 0);

    CPaintManagerUI& GetPaintManager() { return m_pm; }
    QWidget* GetWidget() const;

    // The skin's size is the window's only size (a menu fits its items instead).
    virtual bool HasFixedSize() const { return true; }

    // Called by the window's widget when the user or the desktop asks it to close.
    virtual void OnCloseRequest() { Close(0); }

    // Enter clicks enterButton (the focused button when there is none, or when the focus
    // is on escapeButton); Escape clicks escapeButton.
    // enterButton becomes the default button and takes the focus. Either may be none.
    void SetDialogButtons(CControlUI* enterButton, CControlUI* escapeButton);
    // Called by the window's widget for an unmodified key; true when it was used.
    bool OnDialogKey(int key);

protected:
    CPaintManagerUI m_pm;

private:
    void DoDestroy();
    QSize FitToWorkArea(QSize designed);
    void ShowWhenCreated(bool takeFocus);

    platform::WindowHandle handle_;
    std::unique_ptr<QObject> messageContext_;
    QPointer<QWidget> widget_; // a WindowWidget
    WindowImplBase* parent_ = nullptr;
    std::map<std::uint32_t, std::unique_ptr<QTimer>> timers_;
    QEventLoop* modalLoop_ = nullptr;
    QPointer<CControlUI> enterButton_;
    QPointer<CControlUI> escapeButton_;
    int result_ = 0;
    bool closing_ = false;
    bool showPending_ = false; // an owned window made visible, until it is first shown
};

} // namespace mirab::ui
