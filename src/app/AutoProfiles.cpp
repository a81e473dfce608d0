#include "AutoProfiles.h"

#include "KWinActiveWindow.h"
#include "X11ActiveWindow.h"

#include "model/DataPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <chrono>

namespace mirab::app {

namespace {

// The session's kind, not the program's: under XWayland an X connection would see only
// the windows of XWayland's programs.
bool IsWaylandSession() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland") ||
           QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace

AutoProfiles::AutoProfiles(AutoProfileTarget target, std::filesystem::path file)
    : target_(std::move(target)), file_(std::move(file)) {
    settleTimer_.setSingleShot(true);
    settleTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&settleTimer_, &QTimer::timeout, [this] { Settle(); });
    QObject::connect(&folderWatch_, &QFileSystemWatcher::directoryChanged, [this] { Reload(); });
    QObject::connect(&folderWatch_, &QFileSystemWatcher::fileChanged, [this] { Reload(); });
}

AutoProfiles::~AutoProfiles() = default;

void AutoProfiles::Start() {
    // The folder is watched for the file that the dialog and editors put in its place by a
    // rename, which a watch on the file alone would not survive; the file for changes made
    // in place.
    EnsureFolder(file_.parent_path());
    folderWatch_.addPath(QString::fromStdString(file_.parent_path().string()));
    Reload();
    auto listener = [this](const WindowIdentity& window, long pid) {
        ActiveWindowChanged(window, pid);
    };
    if (IsWaylandSession()) {
        kwin_ = KWinActiveWindow::Start(QDBusConnection::sessionBus(), listener);
    } else {
        x11_ = X11ActiveWindow::Open(listener);
    }
}

bool AutoProfiles::Available() const {
    return x11_ || (kwin_ && kwin_->Working());
}

std::vector<std::string> AutoProfiles::RunningApplications() const {
    return x11_ ? x11_->Applications() : std::vector<std::string>();
}

bool AutoProfiles::Save(const AutoProfileRules& rules) {
    UseRules(rules);
    return SaveAutoProfileRules(file_, rules);
}

// Rules turned off take a pending switch with them.
void AutoProfiles::UseRules(AutoProfileRules rules) {
    rules_ = std::move(rules);
    if (!rules_.enabled) {
        DropPending();
    }
}

// A file kept as .bad leaves the rules off, also once it has gone from its place, until
// a new file is written.
void AutoProfiles::Reload() {
    const QString file = QString::fromStdString(file_.string());
    if (!folderWatch_.files().contains(file) && QFileInfo::exists(file)) {
        folderWatch_.addPath(file);
    }
    LoadedAutoProfileRules loaded = LoadAutoProfileRules(file_);
    if (loaded.state == RulesFileState::kMissing && keptAsBad_) {
        return;
    }
    keptAsBad_ = loaded.state == RulesFileState::kKeptAsBad;
    UseRules(std::move(loaded.rules));
}

// The program's own windows ask for nothing: opening the window to edit the game's
// profile must not leave it.
void AutoProfiles::ActiveWindowChanged(const WindowIdentity& window, long pid) {
    if (pid == QCoreApplication::applicationPid() || !rules_.enabled) {
        return;
    }
    const auto now = FocusDebounce::Clock::now();
    debounce_.Focused(ProfileForWindow(rules_, window), now);
    waitingForEdit_ = false;
    settleTimer_.start(FocusDebounce::kSettle);
}

void AutoProfiles::Settle() {
    const auto now = FocusDebounce::Clock::now();
    const bool editing = target_.editing();
    const std::optional<int> due = debounce_.Due(now, target_.currentProfile(), editing);
    if (due) {
        switching_ = true;
        target_.switchTo(*due);
        switching_ = false;
        return;
    }
    const auto deadline = debounce_.Deadline();
    if (!deadline) {
        return;
    }
    if (editing) {
        waitingForEdit_ = true;
        return;
    }
    // Woken a little early: the rest of the wait.
    settleTimer_.start(std::chrono::ceil<std::chrono::milliseconds>(*deadline - now));
}

void AutoProfiles::ProfileChanged() {
    if (!switching_) {
        DropPending();
    }
}

void AutoProfiles::DropPending() {
    debounce_.SwitchedByHand();
    waitingForEdit_ = false;
    settleTimer_.stop();
}

// The page that ends the edit hears the notification after the window does: the check
// waits until the notification is through.
void AutoProfiles::EditMayHaveEnded() {
    if (!waitingForEdit_) {
        return;
    }
    QMetaObject::invokeMethod(
        &context_,
        [this] {
            if (waitingForEdit_ && !target_.editing()) {
                waitingForEdit_ = false;
                Settle();
            }
        },
        Qt::QueuedConnection);
}

} // namespace mirab::app
