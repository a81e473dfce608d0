/*
 * Does the file work with Win32 calls, with FileHandle owning each opened handle so that early
 * returns close it. WriteNewFile creates, writes, flushes and closes, and deletes the file if a
 * later step fails. Reads and writes go through loops that move at most 1 GiB per call, and
 * IsWritableFolder finds its answer by really creating a file.
 */
#include "FileSystem.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <system_error>
#include <windows.h>

namespace mirab::platform {

namespace fs = std::filesystem;

namespace {

// Closes the handle when it goes.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    bool Close() {
        // Closing twice is harmless: a handle already closed counts as success, and the reset
        // below keeps the destructor from closing it again.
        const bool closed = !IsOpen() || ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

bool WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile takes a 32-bit count, so larger buffers go out in pieces: 2.5 GiB becomes
        // calls of 1, 1 and 0.5 GiB.
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

} // namespace

NewFileResult WriteNewFile(const fs::path& file, std::span<const std::uint8_t> bytes,
                           const fs::path&) {
    FileHandle handle(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.IsOpen()) {
        // Read at once, before another system call can replace the error.
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? NewFileResult::kExists
                                                                           : NewFileResult::kFailed;
    }
    const bool written = WriteAll(handle.Get(), bytes) && ::FlushFileBuffers(handle.Get()) != 0;
    // Close stands first so that it runs even after a failed write. The handle shares nothing, so
    // the file could not be deleted while it is open.
    if (!handle.Close() || !written) {
        ::DeleteFileW(file.c_str());
        return NewFileResult::kFailed;
    }
    return NewFileResult::kWritten;
}

bool RenameOver(const fs::path& from, const fs::path& to) {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy,
    // which would not be one step.
    return ::MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const fs::path& file,
                                                         std::size_t maxBytes) {
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open; pipes and devices are
    // told apart by their type.
    FileHandle handle(::CreateFileW(file.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!handle.IsOpen() || ::GetFileType(handle.Get()) != FILE_TYPE_DISK ||
        !::GetFileSizeEx(handle.Get(), &size)) {
        return std::nullopt;
    }
    // Room for what the file holds and one byte more, as on the other systems.
    const auto held = static_cast<std::size_t>(size.QuadPart);
    // With maxBytes 100, a file of 40 bytes gets room for 41, and one of 100 or more gets 100.
    std::vector<std::uint8_t> bytes(held < maxBytes ? held + 1 : maxBytes);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, 1u << 30));
        DWORD read = 0;
        if (!::ReadFile(handle.Get(), bytes.data() + got, chunk, &read, nullptr)) {
            return std::nullopt;
        }
        // A successful read of zero bytes is the end of the file; the vector is then cut to what
        // arrived.
        if (read == 0) {
            break;
        }
        got += read;
    }
    bytes.resize(got);
    return bytes;
}

bool IsWritableFolder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return false;
    }
    // Access rights on Windows are lists, not bits: try it with a file that goes on close.
    const fs::path probe = folder / (".write-probe-" + std::to_string(ProcessId()));
    // CREATE_NEW never opens a file that is already there. The handle closes on return, after
    // IsOpen has been evaluated, and that removes the probe.
    const FileHandle handle(::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                          nullptr));
    return handle.IsOpen();
}

void UseBinaryStandardOutput() {
    // Text still buffered goes out under the old mode before the switch.
    std::fflush(stdout);
    ::_setmode(::_fileno(stdout), _O_BINARY);
}

unsigned long ProcessId() {
    return ::GetCurrentProcessId();
}

} // namespace mirab::platform
