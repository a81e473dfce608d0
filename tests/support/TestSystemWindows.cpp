/*
 * Implements the test system calls with the Win32 API and the C run-time. RunProgram builds one
 * quoted command line, starts the child with a pipe as its standard output, reads until no writer
 * is left and then fetches the exit code.
 */
#include "TestSystem.h"

#include <array>
#include <cstdlib>
#include <random>
#include <vector>
#include <windows.h>

namespace mirab::test {

namespace {

// Going through u8string makes path decode the bytes as UTF-8 instead of in the active code page.
std::wstring Widen(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end())).wstring();
}

// One argument as the C run-time splits a command line: in quotes, with the
// backslashes before a quote (or the closing one) doubled.
std::wstring Quoted(const std::wstring& word) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character is known. Before a quote, one
        // backslash becomes 1 * 2 + 1 = 3: two for itself and one to escape the quote. Before any
        // other character the number stays the same.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // Trailing backslashes stand before the closing quote; undoubled, the last one would turn that
    // quote into text.
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

HANDLE OpenErrorFile(const std::filesystem::path& errFile) {
    // The handle must be inheritable, since the child gets it as its standard error.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const std::wstring name = errFile.empty() ? L"NUL" : errFile.wstring();
    return ::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

// _wputenv_s removes a variable that is given an empty value, so none and an empty string have the
// same effect here.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
    // The C run-time's copy is what getenv and _wgetenv read; it passes it on to children.
    ::_wputenv_s(Widen(name).c_str(), value ? Widen(*value).c_str() : L"");
}

std::optional<std::string> Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::random_device random;
    // CreateDirectoryW fails on a name that exists, so a number already taken only leads to
    // another try; after 100 failures the path returned is empty.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                             (prefix + std::to_string(random() % 1000000000u));
        if (::CreateDirectoryW(folder.c_str(), nullptr)) {
            return folder;
        }
    }
    return {};
}

CommandRun RunProgram(const std::filesystem::path& program, const std::string& arguments,
                      const std::filesystem::path& errFile) {
    std::wstring line = Quoted(program.wstring());
    for (const std::string& word : SplitArguments(arguments)) {
        line += L" " + Quoted(Widen(word));
    }
    // This makes both pipe ends inheritable; the read end is taken back below, so that the child
    // gets only the write end.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!::CreatePipe(&read, &write, &inherit, 0)) {
        return {-1, {}};
    }
    ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    const HANDLE err = OpenErrorFile(errFile);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = write;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer, not a
    // constant.
    const bool started = ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                                          nullptr, nullptr, &startup, &process) != 0;
    ::CloseHandle(write);
    ::CloseHandle(err);
    std::string collected;
    std::array<char, 4096> chunk;
    // With the parent's write end closed, ReadFile fails once the child's copies are gone, which
    // ends the loop; after a failed start it fails at once.
    for (DWORD n = 0; ::ReadFile(read, chunk.data(), chunk.size(), &n, nullptr) && n > 0;) {
        collected.append(chunk.data(), n);
    }
    ::CloseHandle(read);
    if (!started) {
        return {-1, collected};
    }
    DWORD code = 0;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    return {static_cast<int>(code), collected};
}

} // namespace mirab::test
