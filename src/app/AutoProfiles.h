#pragma once

#include "ActiveWindow.h"

#include "model/AutoProfileRules.h"
#include "model/FocusDebounce.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mirab::app {

class KWinActiveWindow;
class X11ActiveWindow;

// What the automatic profiles need of the page controller.
struct AutoProfileTarget {
    std::function<int()> currentProfile;       // 1..5
    std::function<bool()> editing;             // a button or macro edit is open
    std::function<void(int profile)> switchTo; // as a click on the profile button, and a notice
};

// Switches the mouse to the profile the rules give the application whose window became
// active, once the focus has settled. The rules file is read again whenever it changes
// on disk.
class AutoProfiles {
public:
    AutoProfiles(AutoProfileTarget target, std::filesystem::path file);
    ~AutoProfiles();
    AutoProfiles(const AutoProfiles&) = delete;
    AutoProfiles& operator=(const AutoProfiles&) = delete;

    // Watches the active window where the desktop lets a program know it: X11, or KDE
    // Plasma on Wayland.
    void Start();
    bool Available() const;
    const AutoProfileRules& Rules() const { return rules_; }
    // The class names of the windows on the screen now (X11 only), for the dialog.
    std::vector<std::string> RunningApplications() const;
    // The dialog's rules: in use at once, and saved atomically; false when not saved.
    bool Save(const AutoProfileRules& rules);

    // What the watchers tell: another window became active.
    void ActiveWindowChanged(const WindowIdentity& window, long pid);
    // The profile changed by other means than these rules (a click, the mouse).
    void ProfileChanged();
    // A notification went through the window: it may have ended an edit that a switch
    // waits for.
    void EditMayHaveEnded();

private:
    void Settle();
    void Reload();
    void UseRules(AutoProfileRules rules);
    void DropPending();

    AutoProfileTarget target_;
    std::filesystem::path file_;
    AutoProfileRules rules_;
    FocusDebounce debounce_;
    QTimer settleTimer_;
    QFileSystemWatcher folderWatch_;
    QObject context_; // for the calls queued to after a notification
    bool switching_ = false;
    bool waitingForEdit_ = false;
    bool keptAsBad_ = false;
    std::unique_ptr<X11ActiveWindow> x11_;
    std::unique_ptr<KWinActiveWindow> kwin_;
};

} // namespace mirab::app
