#include "SingleInstance.h"

#include <string>
#include <utility>
#include <windows.h>

namespace mirab::platform {

namespace {

constexpr char kKnock = '1';
constexpr DWORD kKnockWaitMs = 1000;

std::wstring Widen(const std::string& text) {
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          size);
    return wide;
}

// A kernel object name may not hold a backslash after its namespace.
std::wstring ObjectName(const std::string& name) {
    std::wstring wide = Widen(name);
    for (wchar_t& c : wide) {
        c = c == L'\\' ? L'_' : c;
    }
    return wide;
}

// The mutex lives in the session's namespace; pipe names are machine-wide, so the
// session's number goes into the pipe's.
std::wstring MutexName(const std::string& name) {
    return L"Local\\" + ObjectName(name);
}

std::wstring PipeName(const std::string& name) {
    DWORD session = 0;
    ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
    return L"\\\\.\\pipe\\" + std::to_wstring(session) + L"-" + ObjectName(name);
}

std::string Failure(const std::string& what) {
    return what + " (Windows error " + std::to_string(::GetLastError()) + ")";
}

void CloseHandleOnce(HANDLE& handle, HANDLE none) {
    if (handle != none) {
        ::CloseHandle(handle);
        handle = none;
    }
}

// Waits for the overlapped call on the pipe to end, for `stop`, or for the time; false
// unless the call ended well. A call still going is cancelled before this returns.
bool Finish(HANDLE pipe, OVERLAPPED& call, HANDLE stop, DWORD waitMs) {
    const HANDLE waits[2] = {call.hEvent, stop};
    DWORD done = 0;
    if (::WaitForMultipleObjects(2, waits, FALSE, waitMs) != WAIT_OBJECT_0) {
        ::CancelIo(pipe);
        ::GetOverlappedResult(pipe, &call, &done, TRUE);
        return false;
    }
    return ::GetOverlappedResult(pipe, &call, &done, FALSE) != 0;
}

bool WaitForClient(HANDLE pipe, HANDLE event, HANDLE stop) {
    OVERLAPPED call{};
    call.hEvent = event;
    ::ResetEvent(event);
    if (::ConnectNamedPipe(pipe, &call)) {
        return true;
    }
    // A client that came before the call: connected, or gone already with its knock
    // still waiting in the pipe.
    const DWORD error = ::GetLastError();
    if (error == ERROR_PIPE_CONNECTED || error == ERROR_NO_DATA) {
        return true;
    }
    return error == ERROR_IO_PENDING && Finish(pipe, call, stop, INFINITE);
}

bool ReadKnock(HANDLE pipe, HANDLE event, HANDLE stop) {
    OVERLAPPED call{};
    call.hEvent = event;
    ::ResetEvent(event);
    char knock = 0;
    DWORD read = 0;
    const bool ended =
        ::ReadFile(pipe, &knock, 1, &read, &call) ||
        (::GetLastError() == ERROR_IO_PENDING && Finish(pipe, call, stop, kKnockWaitMs));
    return ended && knock == kKnock;
}

} // namespace

struct SingleInstance::State {
    HANDLE mutex = nullptr;
    HANDLE pipe = INVALID_HANDLE_VALUE;
    HANDLE stop = nullptr; // set to end the listener
};

SingleInstance::SingleInstance(std::string name, KnockHandler onKnock)
    : name_(std::move(name)), onKnock_(std::move(onKnock)), state_(std::make_unique<State>()) {}

SingleInstance::~SingleInstance() {
    StopListening();
    CloseHandleOnce(state_->mutex, nullptr);
}

void SingleInstance::StopListening() {
    if (listener_.joinable()) {
        ::SetEvent(state_->stop);
        listener_.join();
    }
    CloseHandleOnce(state_->pipe, INVALID_HANDLE_VALUE);
    CloseHandleOnce(state_->stop, nullptr);
}

SingleInstance::Result SingleInstance::Refuse(std::string problem) {
    problem_ = std::move(problem);
    CloseHandleOnce(state_->mutex, nullptr); // a later start must find the same problem
    return Result::kUnguarded;
}

SingleInstance::Result SingleInstance::TakeLock() {
    state_->mutex = ::CreateMutexW(nullptr, FALSE, MutexName(name_).c_str());
    if (state_->mutex == nullptr) {
        return Refuse(Failure("cannot create the mutex " + name_));
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandleOnce(state_->mutex, nullptr);
        return Result::kAlreadyRunning;
    }
    return Result::kFirst;
}

bool SingleInstance::StartListening(std::string& problem) {
    state_->stop = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The first instance of the name, or someone else's pipe is there: then refuse. The
    // default access lets only this user (and administrators) write to it.
    state_->pipe = ::CreateNamedPipeW(
        PipeName(name_).c_str(),
        PIPE_ACCESS_INBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0, 16, 0,
        nullptr);
    if (state_->stop == nullptr || state_->pipe == INVALID_HANDLE_VALUE) {
        problem = Failure("cannot listen on the pipe for " + name_);
        StopListening();
        return false;
    }
    listener_ = std::thread(&SingleInstance::Listen, this);
    return true;
}

void SingleInstance::Listen() {
    const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (event == nullptr) {
        return;
    }
    while (::WaitForSingleObject(state_->stop, 0) != WAIT_OBJECT_0) {
        if (!WaitForClient(state_->pipe, event, state_->stop)) {
            // A client that came and went, or no resources: wait a little (or for the stop).
            ::DisconnectNamedPipe(state_->pipe);
            ::WaitForSingleObject(state_->stop, 100);
            continue;
        }
        const bool knocked = ReadKnock(state_->pipe, event, state_->stop);
        ::DisconnectNamedPipe(state_->pipe);
        if (knocked && onKnock_) {
            onKnock_(std::string());
        }
    }
    ::CloseHandle(event);
}

bool SingleInstance::KnockOnRunning(const std::string&) const {
    const std::wstring pipe = PipeName(name_);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Identification only: the running instance may not act as this one.
        const HANDLE handle =
            ::CreateFileW(pipe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            const bool sent = ::WriteFile(handle, &kKnock, 1, &written, nullptr) && written == 1;
            ::CloseHandle(handle);
            return sent;
        }
        if (::GetLastError() != ERROR_PIPE_BUSY || !::WaitNamedPipeW(pipe.c_str(), kKnockWaitMs)) {
            return false;
        }
    }
    return false;
}

} // namespace mirab::platform
