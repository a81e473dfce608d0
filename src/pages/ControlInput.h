#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace mirab::pages {

// A check box drawn as a button reacts to a click anywhere on it, not only on its text.
void MakeWholeAreaClickable(QAbstractButton* button);

// Escape pressed anywhere in area (and left there by the control that has the focus, as an
// open list keeps its own) runs act.
void OnEscape(QWidget* area, std::function<void()> act);
// changed(true) when widget gains the keyboard focus, changed(false) when it loses it.
void OnFocusChange(QWidget* widget, std::function<void(bool)> changed);

// A box that captures a key: a key typed into it goes to take as a virtual-key code, as
// the input hook reports it, instead of into the box, so that a capture works even where
// the hook sees nothing; only while waits says the box waits for a key. Once it took one,
// the focus goes on to the next control, so that a keyboard user can go on. Shift+Tab
// leaves backwards and takes nothing: a modifier counts as the key only when it is let go
// with no other key pressed meanwhile.
class KeyBox : public QObject {
public:
    // How long after a key reached the window the hook's copy of it may still arrive.
    static constexpr std::chrono::milliseconds kHookEcho{300};

    // Made a child of box; box must be there.
    KeyBox(QWidget* box, std::function<bool()> waits, std::function<void(std::uint32_t)> take);

    // Whether a key the hook reports now counts for the box: always while its window is
    // not active; while it is, the window gets its keys itself, and the hook's later copy
    // of the key that brought the focus into the box, or of one typed into it, must not
    // count again. So then only a key the window never got (one the desktop keeps for
    // itself), while the box has the focus.
    bool TakesHookKey() const;
    // The key that began the capture may still come from the hook.
    void Armed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnKeyPress(const QKeyEvent& key);
    bool OnKeyRelease(const QKeyEvent& key);
    void Take(std::uint32_t code);

    QWidget* box_;
    std::function<bool()> waits_;
    std::function<void(std::uint32_t)> take_;
    std::chrono::steady_clock::time_point lastKey_{};
    int pendingModifier_ = 0; // Qt key of a modifier pressed alone so far, 0 when none
    std::uint32_t pendingCode_ = 0;
};

} // namespace mirab::pages
