/*
 * Turns three ways of ending into callbacks: the signal handler writes a byte to a pipe whose
 * notifier runs onEnd_, the session manager's request runs onSave_, and an atexit handler runs the
 * lost-display callback. The pipe, the callback pointer and the armed flag are file-wide because
 * the static handlers have no object to reach. Instances would share them, so only one may exist
 * at a time.
 */
#include "SessionEnd.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace mirab::app {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int signalPipe[2] = {-1, -1};
// exit() may come from any thread, once; what it runs must outlive main's objects.
std::function<void()>* lostDisplay = nullptr;
std::mutex lostLock;
std::atomic<bool> armed{false};

} // namespace

SessionEnd::SessionEnd(std::function<void()> onEnd, std::function<void()> onSave,
                       std::function<void()> onLost)
    : onEnd_(std::move(onEnd)), onSave_(std::move(onSave)) {
    // Both ends are non-blocking: the drain loop must stop at an empty pipe, and the handler must
    // not hang on a full one.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            char drained[16];
            while (::read(signalPipe[0], drained, sizeof drained) > 0) {
            }
            if (onEnd_) {
                onEnd_();
            }
        });
        struct sigaction action {};
        action.sa_handler = &SessionEnd::OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signal : kSignals) {
            ::sigaction(signal, &action, nullptr);
        }
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
            if (onSave_) {
                onSave_();
            }
        });
    }
    {
        std::lock_guard guard(lostLock);
        lostDisplay = new std::function<void()>(std::move(onLost));
    }
    armed = true;
    // The static makes this happen once per process, however many instances are made one after
    // another.
    static const bool registered = std::atexit(&SessionEnd::OnExit) == 0;
    (void)registered;
}

SessionEnd::~SessionEnd() {
    Disarm();
    // The signals go back to their default before the pipe closes, or the handler could write to a
    // closed descriptor.
    for (const int signal : kSignals) {
        ::signal(signal, SIG_DFL);
    }
    delete notifier_;
    for (int& fd : signalPipe) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

void SessionEnd::Disarm() {
    armed = false;
    std::lock_guard guard(lostLock);
    delete lostDisplay;
    lostDisplay = nullptr;
}

void SessionEnd::OnSignal(int) {
    // write() may change errno under the code that the signal interrupted.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

void SessionEnd::OnExit() {
    // Only the first caller gets through while armed; after Disarm() the exit goes on as usual.
    if (!armed.exchange(false)) {
        return;
    }
    std::lock_guard guard(lostLock);
    if (lostDisplay != nullptr && *lostDisplay) {
        (*lostDisplay)();
    }
    // What is left (the worker, the toolkit's statics) must not run on: the settings are
    // saved, and the exit was not ours to fail.
    std::_Exit(0);
}

} // namespace mirab::app
