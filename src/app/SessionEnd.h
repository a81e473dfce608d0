#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace mirab::app {

// The ways a session ends the program without the tray's "exit": SIGTERM, SIGHUP and
// SIGINT (a logout, `systemctl --user stop`, a closed terminal) reach onEnd on the UI
// thread, through a pipe that the handler writes to (all a signal handler may safely do);
// the session manager's logout request reaches onSave. And where the display goes away,
// the toolkit ends the process with exit(): onLost runs then, on whatever thread called
// it, and the process ends with 0 once it returns. Disarm() before ending normally.
class SessionEnd : public QObject {
public:
    SessionEnd(std::function<void()> onEnd, std::function<void()> onSave,
               std::function<void()> onLost);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    void Disarm();

private:
    static void OnSignal(int signal);
    static void OnExit();

    std::function<void()> onEnd_;
    std::function<void()> onSave_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace mirab::app
