/*
 * Creates, reads, renames and probes files through POSIX calls and reports failure by return
 * value. WriteNewFile keeps a fixed order: exclusive create, copy the mode, write everything,
 * fsync, close; a failure after the create removes the file again. ReadRegularFile checks the
 * opened descriptor, then hands it to a stdio stream, which owns it from there on.
 */
#include "FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirab::platform {

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, or the loop could spin without progress.
        if (n <= 0) {
            return false;
        }
        // write may take less than asked: if it takes 4 of 10 bytes, the next call starts at
        // offset 4 with 6 left.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// An empty, missing or non-regular modeOf leaves the mode that open gave. Unlike that mode, the
// one set by fchmod is not cut by the umask.
void TakeModeOf(const fs::path& modeOf, int fd) {
    struct stat info {};
    if (!modeOf.empty() && ::stat(modeOf.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        ::fchmod(fd, info.st_mode & 07777);
    }
}

} // namespace

NewFileResult WriteNewFile(const fs::path& file, std::span<const std::uint8_t> bytes,
                           const fs::path& modeOf) {
    // O_EXCL makes the test for the name and the creation one step, so two processes cannot both
    // create the file.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return errno == EEXIST ? NewFileResult::kExists : NewFileResult::kFailed;
    }
    TakeModeOf(modeOf, fd);
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(file.c_str());
        return NewFileResult::kFailed;
    }
    return NewFileResult::kWritten;
}

bool RenameOver(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const fs::path& file,
                                                         std::size_t maxBytes) {
    // Opening without blocking: a FIFO without a writer would otherwise wait for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::FILE* stream = nullptr;
    // Checking the descriptor, not the path, ensures that the file tested is the file read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        (stream = ::fdopen(fd, "rb")) == nullptr) {
        ::close(fd);
        return std::nullopt;
    }
    // Room for what the file holds and one byte more, so a file that grew still shows as
    // larger; callers pass their cap + 1, which need not be filled on every read.
    const auto held = static_cast<std::size_t>(info.st_size);
    std::vector<std::uint8_t> bytes(held < maxBytes ? held + 1 : maxBytes);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), stream);
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) {
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

bool IsWritableFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

void UseBinaryStandardOutput() {} // POSIX streams have no text mode

unsigned long ProcessId() {
    return static_cast<unsigned long>(::getpid());
}

} // namespace mirab::platform
