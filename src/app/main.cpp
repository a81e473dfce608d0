#include "AppMessages.h"
#include "MainWnd.h"

#include "platform/DebugOutput.h"
#include "platform/SingleInstance.h"
#include "ui/ResourceManager.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace {

// Exit code when no single-instance guard can be had (1 is "already running").
constexpr int kUnguardedExitCode = 3;

// The length of the command line after the program name, as one string.
int CommandLineLength(int argc, char** argv) {
    int length = 0;
    for (int i = 1; i < argc; ++i) {
        length += static_cast<int>(std::strlen(argv[i])) + (i > 1 ? 1 : 0);
    }
    return length;
}

} // namespace

int main(int argc, char** argv) {
    using mirab::app::CMainWnd;

    // A knock may come before the window exists or while it goes; it is dropped then.
    // The lock keeps the window from going while a knock is being posted to it.
    std::mutex windowLock;
    mirab::platform::WindowHandle* window = nullptr;
    mirab::platform::SingleInstance instance("MIRABWireless mouse", [&] {
        std::lock_guard guard(windowLock);
        if (window != nullptr) {
            window->Post(mirab::app::kShowInstanceMessage);
        }
    });
    switch (instance.Acquire()) {
    case mirab::platform::SingleInstance::Result::kFirst:
        break;
    case mirab::platform::SingleInstance::Result::kAlreadyRunning:
        instance.KnockOnRunning();
        return 1;
    case mirab::platform::SingleInstance::Result::kUnguarded:
        // Two instances would save over each other: refuse rather than run unguarded.
        std::fprintf(stderr, "mirab-mouse: not started: %s.\n", instance.Problem().c_str());
        return kUnguardedExitCode;
    }

    const int length = CommandLineLength(argc, argv);
    mirab::platform::DebugOutput("ilen = %d\r\n", length);

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false); // it lives in the tray
    QApplication::setApplicationName(QStringLiteral("mirab-mouse"));
    mirab::ui::CResourceManager::Instance().LoadStyleSheet();

    std::unique_ptr<CMainWnd> main(new (std::nothrow) CMainWnd);
    if (!main) {
        return 0;
    }
    main->Create(nullptr, QString(), CMainWnd::kStyle, 0, 0, 0, CMainWnd::kWidth,
                 CMainWnd::kHeight);
    main->CenterWindow();
    // The links open in the background; the window shows once one is found up, unless
    // the command line asks for the tray only.
    main->ShowWindow(false);
    main->ShowOnceLinked(length == 0);
    {
        std::lock_guard guard(windowLock);
        window = main->GetHWND();
    }

    const int code = QApplication::exec();
    {
        std::lock_guard guard(windowLock);
        window = nullptr;
    }
    // Windows closed on the way out (the notice) finish what they queued.
    QCoreApplication::processEvents();
    main.reset();
    return code;
}
